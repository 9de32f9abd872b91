#pragma once

#include <string_view>

#include "print/list_line.h"
#include "print/list_report.h"
#include "print/print_state.h"
#include "rt/db/workarea.h"

namespace reports {

// What the loop does with a record.
enum class Verdict { List, Pass, Stop };

// A list report as its report sheet: the names on its output choice, where
// the printer starts, its selection, its tables and order, the tests of its
// loop, its page head, the lines of a record, its control breaks and totals,
// and its end. run() goes through them on the loop that all reports share.
class Sheet {
 public:
  virtual ~Sheet() = default;
  // The output choice and the selection, each asked once; false when the
  // user left there or gave up a printer that starts before the selection.
  [[nodiscard]] bool ask();
  // The list as asked, as often as a failing printer is tried again.
  void list();

 protected:
  Sheet(std::string_view unr, std::string_view ueb);

  // 1. "!" at the output choice: the screen cleared, every table closed and
  // the working values discarded; some reports only clear the screen.
  virtual void leaveAtChoice();
  // 2. The printer starts before the selection and is off while it is asked.
  virtual bool printerFirst() const { return false; }
  // 3. The selection, which only asks: the list can be made again from what
  // it keeps. leaveSelection() ends the report from it as "!" at the output
  // choice does.
  virtual void select() {}
  [[noreturn]] static void leaveSelection();
  // 4. The tables opened, the order set, the area the loop walks positioned
  // as the selection says.
  virtual rt::db::WorkArea& open() = 0;
  // 5. The stop and filter tests, after the deleted test unless they come
  // first; the page test before them instead of after them.
  virtual Verdict test() { return Verdict::List; }
  virtual bool testsBeforeDeleted() const { return false; }
  virtual bool pageBeforeTests() const { return false; }
  // A report that writes nothing until its totals shows on the screen too
  // how far its loop is; one that lists shows it only while printing.
  virtual bool writesWhileWalking() const { return true; }
  // 6. The head of a page, after which zei is at headRows(); a report
  // without pages changes them only where its lines would leave them.
  virtual void head(int page) = 0;
  virtual int headRows() const { return 6; }
  virtual bool paged() const { return true; }
  // 7. The lines of the current record.
  virtual void lines() = 0;
  // 8. Control breaks before the page test, what follows the lines, and the
  // totals after the last record. A report without totals of its own tells
  // the user when its selection found nothing to list.
  virtual void beforePage() {}
  virtual void afterLines() {}
  virtual void totals() { hasTotals_ = false; }
  // 9. The list end, and what follows it; the tables stay open unless a
  // report closes them.
  virtual void listEnd() { pages.end(); }
  virtual void finish() {}
  // "!" at a page prompt ends the report as "!" at the output choice does.
  virtual void leaveAtPrompt();

  // A page break now, ended as its prompt says.
  void newPage();
  // zei moved on by `step` rows: the row of the next line.
  int next(int step = 1) { return pages.zei += step; }
  // A new page first when `rows` more rows would not fit on this one.
  void keepTogether(int rows);
  // The same on a new page first when the row would fall below the last row
  // of the sheet, or on the screen onto its last row, which the prompt takes.
  int nextOnPage(int step = 1);
  // The line `step` rows below the last, zei on its last row: a figure that
  // found no room stands on a row of its own below it.
  void write(const print::ListLine& line, int step = 1);
  void writeOnPage(const print::ListLine& line, int step = 1);

  print::ListPages pages;

 private:
  bool startBeforeSelection();
  void walk(rt::db::WorkArea& area);
  void sayNothingFound();

  bool listed_ = false;
  bool hasTotals_ = true;
};

// A report as the user asked for it. A printer that fails and is tried again
// lists it anew from the report as asked, with none of the first try's sums.
template <class Report, class... Arguments>
void runReport(const Arguments&... arguments) {
  Report asked(arguments...);
  if (!asked.ask()) return;
  static_cast<void>(print::printRetrying([&asked] { Report(asked).list(); }));
}

}  // namespace reports
