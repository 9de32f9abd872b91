/*
 * Runs both transfers over small case tables and reads back what arrives in the tracking tables. A
 * test opens the tables of areas 1 to 3, fills them through addCase, calls the transfer and
 * compares record counts and columns. One transferred record becomes a triple, so the expected
 * counts are multiples of three. The dialog test also plays the user's keys, and it empties the
 * tracking tables between its rows because a transfer only adds to them.
 */
#include "exchange/transfers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "dialogs/window_value.h"
#include "exchange/exchange_testing.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/keys.h"

namespace exchange {
namespace {

using rt::db::RecNo;
using rt::gui::testing::find;
using rt::gui::testing::press;
using rt::gui::testing::type;
using Strings = std::vector<std::string>;

// The three records of each value's triple: blank before image, then the value twice.
Strings triples(const Strings& values) {
  Strings records;
  for (const std::string& value : values) records.insert(records.end(), {"", value, value});
  return records;
}

class TransferTest : public testing::ExchangeTest {
 protected:
  // A case with its insurance lines (slots 1, 2, ...) and order lines, in the
  // tables open in the areas 1 to 3; the case's record.
  RecNo addCase(int number, int insuranceLines, int orderLines) {
    for (int n = 1; n <= insuranceLines; ++n) add(2, {{"AUFTRNR", number}, {"BB", std::to_string(n)}});
    for (int n = 1; n <= orderLines; ++n) add(3, {{"AUFTRNR", number}, {"RN", "1"}, {"ZEILE", std::to_string(n)}});
    return add(1, {{"AUFTRNR", number}, {"NAME", "Meier"}, {"VORNAME", "Anna"}});
  }
  // The shown case of the form: 4711, between two others.
  RecNo showCase() {
    // The neighbours on both sides make a run that starts too early or does not stop at its case
    // show up in the counts.
    addCase(4710, 1, 1);
    // Two insurance lines and five order lines give counts of 3, 6 and 15, which tell the three
    // tables apart.
    const RecNo shown = addCase(4711, 2, 5);
    addCase(4712, 1, 1);
    rt::db::area(1).goTo(shown);
    return shown;
  }
  // The order is case, insurance lines, order lines, while the form asks for the case in field1,
  // the order lines in field2 and the insurance lines in field3.
  Strings counts() {
    return {std::to_string(records("tbest")), std::to_string(records("tvv")), std::to_string(records("tauftr"))};
  }
};

TEST_F(TransferTest, WithoutAQuestionTheCaseAndAllItsLinesGoAsNewRecords) {
  openCases();
  const RecNo shown = showCase();
  // Any area but 1 would do: the check of selected() at the end then shows that TTausBEST itself
  // selected area 1.
  rt::db::select(3);

  TTausBEST(false);

  EXPECT_EQ(counts(), (Strings{"3", "6", "15"}));
  // The case number stands in the before image too, so all three records can be assigned to their
  // case; NAME and VORNAME are blank there.
  EXPECT_EQ(column("tbest", "AUFTRNR"), Strings(3, "4711"));
  EXPECT_EQ(column("tbest", "NAME"), triples({"Meier"}));
  EXPECT_EQ(column("tbest", "VORNAME"), triples({"Anna"}));
  EXPECT_EQ(column("tbest", "GEB_NAME"), Strings(3, ""));
  EXPECT_EQ(raw("tbest", "TTFLAG"), Strings(3, testing::flag({{14, '0'}})));
  EXPECT_EQ(column("tvv", "AUFTRNR"), Strings(6, "4711"));
  EXPECT_EQ(column("tvv", "BB"), (Strings{"1", "1", "1", "2", "2", "2"}));
  EXPECT_EQ(column("tauftr", "AUFTRNR"), Strings(15, "4711"));
  EXPECT_EQ(column("tauftr", "RN"), Strings(15, "1"));
  EXPECT_EQ(column("tauftr", "ZEILE"), triples({"1", "2", "3", "4", "5"}));
  // The transfer appends its triples without calling log(), so the change log gains no record.
  EXPECT_EQ(records("TTFL\\FBEST"), 0);
  EXPECT_EQ(rt::db::selected(), 1);
  EXPECT_EQ(rt::db::area(1).recNo(), shown);
}

TEST_F(TransferTest, TheUserConfirmsAndChoosesThePartsOverTheForm) {
  struct Case {
    const char* name;
    bool confirm;       // OK in the confirmation box, else Esc
    const char* field;  // the answer changed, "" none
    const char* answer;
    bool ok;  // the form left with OK before Esc
    Strings counts;
  };
  // An answer counts only when it starts with a small "j", so "J" leaves the case out just as "n"
  // or "nein" leaves out its part. Each row changes at most one field, and the others keep their
  // preset "j".
  const Case cases[] = {
      {"Cancel", false, "", "", false, {"0", "0", "0"}},
      {"OK as preset", true, "", "", true, {"3", "6", "15"}},
      {"no invoice lines", true, "field2", "n", true, {"3", "6", "0"}},
      {"upper-case J", true, "field1", "J", true, {"0", "6", "15"}},
      {"no payments", true, "field3", "nein", true, {"3", "0", "15"}},
      {"Esc transfers nothing", true, "field2", "n", false, {"0", "0", "0"}},
  };
  QWidget form;
  QWidget drawingArea(&form);
  openCases();
  showCase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"tbest", "tvv", "tauftr"}) empty(table);
    // The owner is a child widget, yet both dialogs are expected to have its top-level window, the
    // form, as their parent.
    rt::memvars().set("oCB", dialogs::windowValue(&drawingArea));
    script_ = std::make_unique<rt::gui::testing::DialogScript>();
    script_->then("messageBox", [&](QWidget& window) {
      EXPECT_EQ(window.parentWidget(), &form);
      EXPECT_EQ(window.windowTitle().toStdString(), "Die Daten dieser Maske wirklich übertragen?");
      press(window, c.confirm ? rt::gui::kEnter : rt::gui::kEsc);
    });
    // After a cancelled confirmation TTausBEST returns before it opens the value form; a step
    // scripted for that form would never be played and done() would fail.
    if (c.confirm)
      script_->then("valueForm", [&](QWidget& window) {
        EXPECT_EQ(window.parentWidget(), &form);
        if (*c.field != '\0') {
          auto* field = find<QLineEdit>(window, c.field);
          field->setFocus();
          field->selectAll();
          type(window, c.answer);
        }
        // F10 takes the answers over, and the Esc after it no longer matters. With Esc alone the
        // value form reports failure and nothing is transferred, not even the parts still set to
        // "j".
        if (c.ok) press(window, rt::gui::fKey(10));
        press(window, rt::gui::kEsc);
      });
    TTausBEST(true);
    EXPECT_TRUE(script_->done());
    EXPECT_EQ(counts(), c.counts);
  }
}

TEST_F(TransferTest, TheSameCaseTwiceGivesTwoTriples) {
  openCases();
  showCase();
  TTausBEST(false);
  TTausBEST(false);
  // No pending triple is searched for or merged into, so the second call doubles 3, 6 and 15
  // although nothing has changed in the case.
  EXPECT_EQ(counts(), (Strings{"6", "12", "30"}));
  EXPECT_EQ(column("tbest", "NAME"), triples({"Meier", "Meier"}));
}

TEST_F(TransferTest, PreNeedContractsGoToTheirOwnTableAndTheirLinesToTheCasesTables) {
  openPreNeed();
  showCase();
  TTausBEST(false);
  EXPECT_EQ(counts(), (Strings{"0", "6", "15"}));
  EXPECT_EQ(column("tvbest", "AUFTRNR"), Strings(3, "4711"));
  // In six places 4711 has its "4" third, so it belongs to branch 4, as does 4712. The contracts'
  // index has leading zeros, which the start key must match for the run to begin at 4711.
  TTausBVA(4711, 4712, 4);
  // The first triple comes from TTausBEST, the other two from the range.
  EXPECT_EQ(column("tvbest", "AUFTRNR"),
            (Strings{"4711", "4711", "4711", "4711", "4711", "4711", "4712", "4712", "4712"}));
}

TEST_F(TransferTest, TheRangeTransferKeepsToTheBranchDigitAndStopsAtTheEnd) {
  openCases();
  // The third digit of the six-place number is the branch.
  for (int number : {110001, 111001, 112001, 111002, 111002, 111900, 122001, 133001, 211001}) addCase(number, 1, 2);
  struct Case {
    int start, end, branch;
    Strings cases;  // one a triple
  };
  // No case is numbered 111000, so the first row relies on the soft seek going on to 111001. The
  // second starts on an existing number and passes over 112001, 122001 and 133001 to reach 211001,
  // whose third digit is 1 again. In the last row the seek finds nothing at or after 999000, and
  // the run ends at once.
  const Case cases[] = {
      {111000, 111999, 1, {"111001", "111002", "111900"}},
      {111002, 999999, 1, {"111002", "111900", "211001"}},
      {100000, 999999, 2, {"112001", "122001"}},
      {999000, 999999, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end) + " branch " + std::to_string(c.branch));
    for (const char* table : {"tbest", "tvv", "tauftr"}) empty(table);
    rt::db::select(2);
    TTausBVA(c.start, c.end, c.branch);
    Strings expected;
    for (const std::string& number : c.cases) expected.insert(expected.end(), 3, number);
    EXPECT_EQ(column("tbest", "AUFTRNR"), expected);
    // Lines are not told apart by their case's duplicates.
    Strings lines;
    // Number 111002 was added twice. Only its first case record is transferred, but the lines of
    // both are, which makes two insurance lines and six records.
    for (const std::string& number : c.cases) lines.insert(lines.end(), number == "111002" ? 6 : 3, number);
    EXPECT_EQ(column("tvv", "AUFTRNR"), lines);
    // Each case has two order lines to one insurance line: the first row expects 12 records in tvv
    // and 24 in tauftr.
    EXPECT_EQ(records("tauftr"), 2 * static_cast<int>(lines.size()));
    EXPECT_EQ(rt::db::selected(), 1);
  }
}

}  // namespace
}  // namespace exchange
