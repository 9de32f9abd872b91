#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/db/workarea.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui_testing.h"
#include "tables/tables_testing.h"

namespace invoices {

class EditorDialog;

namespace testing {

// A new installation on workstation 14 ("anna" on "PC-ANNA"), an 800 x 600
// desktop, the euro leading at a factor of 1.95583, the case 4711 (Meyer,
// Anna; contact Schulz, Eva), five articles:
//   "1000" Sarg Eiche      own (1)       1955.83 DM / 1000.00 EUR  VAT 3
//   "1500" Blumen          own (1)         39.12 DM /   20.00 EUR  VAT 2
//   "2850" Grabstelle      A, other (2)   200.00 DM /  102.26 EUR  VAT 3
//   "2900" Friedhofsgebühr E, other (2)    97.79 DM /   50.00 EUR  no VAT key
//   "3000" Hinweis         K, no kind       0.00 DM /    0.00 EUR
// and the series "1000", "1500", "2850".
class InvoiceTest : public tables::testing::InstallationTest {
 protected:
  InvoiceTest();
  ~InvoiceTest() override;

  // Which currency leads: the settings and the field names that follow it.
  static void lead(bool dm);
  // Order lines of the case (or another), with "AUFTRNR" 4711 unless given.
  void addLines(const std::vector<tables::Record>& rows, bool deleted = false);
  // The case table set open as the case form has it, standing on the case.
  void openCase(int number = 4711);

  using Step = std::function<void(EditorDialog&)>;
  using Later = std::vector<std::pair<std::string, std::function<void(QWidget&)>>>;
  // Runs an editor over no owner: `open` opens it, `step` works in its dialog
  // (found by its object name `name`), `later` answers the windows that open
  // after it (the editor after Alt+E included), each by its object name. The
  // editor's answer.
  static bool run(const char* name, const std::function<bool()>& open, const Step& step, const Later& later);
  // A table of the data directory without records, its indexes too.
  static void emptyTable(std::string_view table);
  // The invoice editor of case 4711.
  bool edit(const Step& step, const Later& later = {}, int number = 4711);

  // While the fixture lives, the calls of `name` are kept in `calls` instead
  // of running what is registered under it; `work` runs after each.
  void recordCalls(const std::string& name, std::function<void()> work = {});
  struct Call {
    std::string name;
    std::vector<rt::Value> arguments;
  };
  std::vector<Call> calls;

  // The lines the dialog shows (the scratch table's visible records):
  // "article|text|amount|section|kind|line", trimmed, the amount of b_g.
  static std::vector<std::string> scratchRows();
  // The order lines in record order, deleted ones too (marked "-"):
  // "case|article|text|DM/EUR|section|kind|line|VAT", the text from `text`.
  std::vector<std::string> storedRows(std::string_view text = "bezeich");
  // How many records a table of the data directory holds, deleted ones too.
  int recordsIn(std::string_view table);
  // The four total fields.
  static std::vector<std::string> totals(const EditorDialog& editor);
  // The section sums recomputed over the scratch table, as the total fields show them.
  static std::vector<std::string> sumsOverLines();

  // Keys into the part with the focus.
  static void press(QWidget& window, int key);
  static void press(QWidget& window, std::initializer_list<int> keys);
  // The editor stands on a line of its scratch table.
  static void goToLine(EditorDialog& editor, int record);
  // What a field of the edit panel holds as typed.
  static std::string typed(EditorDialog& editor, const char* field);
  // A field of the edit panel takes the text, as typed over what it held.
  static void retype(EditorDialog& editor, const char* field, std::string_view text);
  static void click(EditorDialog& editor, const char* button);
  // A step that presses one key in the window it gets.
  static std::function<void(QWidget&)> pressing(int key);
  // A step that clicks a button of a message box ("yes", "no", "cancel",
  // "ok") once it is read, keeping what the box said in `said` when given.
  // The keys typed after it come after that pause, as a clerk's must after a
  // box that came on its own.
  static std::function<void(QWidget&)> choosing(const char* button, std::vector<std::string>* said = nullptr);
  // The text of a message box or message window, as UTF-8.
  static std::string told(QWidget& window);
  // The boxes of Esc pressed twice in an editor whose program ends with
  // `title`: "Änderungen speichern?", "Abbrechen" to the first, `answer` to
  // the second.
  static Later leavingAsked(std::string title, const char* answer);
  // Another workstation, KASSE, that opens the order lines as the case form
  // does and holds the lock of one record.
  static std::unique_ptr<tables::testing::OtherStation> holdingLine(rt::db::RecNo record);

 private:
  struct Stood {
    std::string name;
    std::shared_ptr<const rt::expr::Routines::Entry> entry;
  };
  std::vector<Stood> recorded_;
};

}  // namespace testing
}  // namespace invoices
