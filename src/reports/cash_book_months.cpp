/*
 * Prints one month of the cash book with a line for each group of entries, grouped by booking text
 * or by order number. The base class asks for the month, the two-digit year and the opening stock,
 * reads the entries in the order of the group field and adds them up. The derived classes supply
 * the captions and, for the booking texts, a second table. A group's line is written once an entry
 * of another group arrives, so the last group waits for totals(). Sums of the group and of the
 * month run side by side, and only the group's are set back.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/formats.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/internal/value_names.h"
#include "reports/reports.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/opener.h"

namespace reports {

namespace {

using print::Sage;

constexpr int kEntryArea = 1;
constexpr int kTextArea = 2;

// One month of the cash book summed by groups of entries: a line a group,
// the month's totals with the opening stock among the receipts, and the
// closing stock.
class MonthPrint : public Sheet {
 protected:
  MonthPrint(std::string_view unr, std::string_view ueb, std::string_view groupField, std::string_view prefix,
             std::string startKey)
      : Sheet(unr, ueb), groupField_(groupField), prefix_(prefix), key_(std::move(startKey)) {}

  void select() override {
    rt::console::Console& console = rt::console::console();
    Sage(18, 19, "Monat ");
    console.addField(18, 26, bindNumber(month_, 2, 0), "##");
    Sage(19, 19, "Jahr  ");
    console.addField(19, 26, bindNumber(year_, 2, 0), "##");
    Sage(20, 19, "Anfangs-Bestand");
    console.addField(20, 35, bindNumber(opening_, 10, 2));
    console.read();
  }

  rt::db::WorkArea& open() override {
    rt::db::select(kEntryArea);
    tables::DBaufmachen("kbbuch", "", "S");
    rt::db::WorkArea& entries = rt::db::current();
    // Groups are found by comparing an entry's key with the one before it, so the entries must
    // come sorted by the group field. Unsorted, one group would be split over several lines.
    order_.emplace(entries, prefix_, groupField_);
    openMore();
    entries.goTop();
    newPage();
    // The opening stock counts as the first receipt, so the closing stock is receipts less
    // payments: 1000 opening, 18 received and 100 paid leave 1018 - 100 = 918.
    receipts_ = opening_;
    return entries;
  }

  // The tables a print needs besides the entries.
  virtual void openMore() {}

  bool testsBeforeDeleted() const override { return true; }

  Verdict test() override {
    const rt::Date day = entries().get("DATUM").date();
    // Only the last two digits of the year are compared: 2016 gives 16 and 1999 gives 99, but 1916
    // would match 16 as well.
    return day.month() == month_ && day.year() % 100 == year_ ? Verdict::List : Verdict::Pass;
  }

  bool paged() const override { return false; }

  // The head line; on the first page the opening stock below it.
  void head(int page) override {
    const std::string currency = shell::settingText(var::w_g);
    Sage(3, 10, "Tx");
    Sage(3, 15, "Bezeichnung");
    Sage(3, 49, "Einn./" + currency);
    Sage(3, 60, "Ausg./" + currency);
    Sage(3, 70, number(month_, 2));
    Sage(3, 72, "/");
    Sage(3, 73, number(year_, 2));
    if (page != 1) return;
    static_cast<void>(print::ListLine().text(15, "Anfangsbestand / " + currency).figure(50, 8, opening_).write(5));
  }

  int headRows() const override { return 5; }

  void beforePage() override {
    // This line belongs to the group just ended, so it must go out before lines() replaces the key
    // and the caption. Before the first entry there is no such group, which counted_ tells.
    if (counted_ && entries().get(groupField_).text() != key_) groupLine();
  }

  void lines() override {
    const std::string key = entries().get(groupField_).text();
    // The test of counted_ makes the first entry look up its caption even when its key equals the
    // start key, such as 00.
    if (key != key_ || !counted_) {
      key_ = key;
      describe(key_);
    }
    counted_ = true;
    groupReceipts_ += receipt();
    groupPayments_ += payment();
    // Rounded after each addition, so that fractions of a cent cannot build up over the month.
    receipts_ = rt::toCents(receipts_ + receipt());
    payments_ = rt::toCents(payments_ + payment());
  }

  void totals() override {
    // No further entry comes to push out the last group. In a month without entries this prints
    // the start key with zero sums.
    groupLine();
    // One column further left and one wider than a group's figures, so that both end at the same
    // column: 49 + 9 = 50 + 8.
    writeOnPage(print::ListLine().figure(49, 9, receipts_).figure(59, 9, payments_), 2);
    writeOnPage(print::ListLine()
                    .text(15, "Endbestand / " + shell::settingText(var::w_g))
                    .figure(59, 9, rt::toCents(receipts_ - payments_)),
                2);
  }

  void listEnd() override {
    if (pages.onScreen())
      rt::console::pause(rt::console::console(), "Weiter mit ENTER...");
    else
      print::NeueSeite();
    print::Drucker_aus();
  }

  void finish() override { shell::endAction(); }

  // The group's caption for its key.
  virtual void describe(const std::string& key) = 0;
  virtual void groupCaption(print::ListLine& line) const = 0;

  static const rt::db::WorkArea& entries() { return rt::db::area(kEntryArea); }
  const std::string& key() const { return key_; }

 private:
  // The setting holds the name of the field to read, not an amount, so the settings decide which
  // receipts are summed.
  static double receipt() { return entries().get(shell::settingText(var::e_n)).num(); }
  static double payment() { return entries().get(shell::settingText(var::a_g)).num(); }

  void groupLine() {
    print::ListLine line;
    groupCaption(line);
    writeOnPage(line.figure(50, 8, groupReceipts_).figure(60, 8, groupPayments_));
    groupReceipts_ = 0;
    groupPayments_ = 0;
  }

  std::string groupField_;
  std::string prefix_;
  std::string key_;
  double month_ = 0;
  double year_ = 0;
  double opening_ = 0;
  bool counted_ = false;
  double groupReceipts_ = 0;
  double groupPayments_ = 0;
  double receipts_ = 0;
  double payments_ = 0;
  ScratchOrder order_;
};

// By booking-text number, with the booking text.
class ByText : public MonthPrint {
 public:
  ByText() : MonthPrint("6.5  ", "Drucken Kassenbuch nach Gruppen", "txnr", "xtemp", "00") {}

 protected:
  void openMore() override {
    rt::db::select(kTextArea);
    tables::DBaufmachen("kbtext", "", "S");
    texts_.emplace(rt::db::current(), "xtemp1", "txnr");
    // Opening the texts made their area the current one, so the entries' area is selected again
    // before open() goes on.
    rt::db::select(kEntryArea);
  }

  // A blank number keeps the text before it.
  void describe(const std::string& key) override {
    if (rt::trim(key).empty()) return;
    rt::db::WorkArea& texts = rt::db::area(kTextArea);
    // A number without a record among the texts gets a blank caption, not the one of the group
    // before.
    text_ = texts.seek(rt::Value(key), false) ? texts.get("TX").text() : " ";
  }

  void groupCaption(print::ListLine& line) const override { line.text(10, key()).text(15, text_); }

 private:
  std::string text_ = std::string(30, ' ');
  ScratchOrder texts_;
};

// By order number.
class ByOrder : public MonthPrint {
 public:
  ByOrder() : MonthPrint("6.6 ", "Drucken Kassenbuch nach Auftr-Nr", "auftrnr", "xtemp6", std::string(6, ' ')) {}

 protected:
  void describe(const std::string&) override {}
  void groupCaption(print::ListLine& line) const override { line.text(15, "Auftrags-Nr " + key()); }
};

}  // namespace

void DRBUCHSU() { runReport<ByText>(); }

void DRBUCHAU() { runReport<ByOrder>(); }

}  // namespace reports
