// A case sent whole arrives whole: every section of its order lines, own
// lines and bought-in lines in whatever order of line numbers, replaces the
// receiver's lines of that section once, through either applier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "caseform/caseform.h"
#include "exchange/apply_run.h"
#include "exchange/exchange.h"
#include "exchange/exchange_testing.h"
#include "exchange/record_image.h"
#include "exchange/transfers.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/dialog.h"
#include "rt/gui/keys.h"
#include "rt/os/file_ops.h"
#include "shell/settings.h"
#include "shell/transfer_set.h"
#include "tables/installation.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;
using testing::LaptopTest;

tables::Record line(int number, const char* section, const char* kind, const char* zeile, const std::string& text) {
  return {{"AUFTRNR", number}, {"RN", section}, {"KENNZ", kind}, {"ZEILE", zeile}, {"BEZEICH", text}};
}

// As the sender holds them, in this record order; the index puts a
// section's own lines (kind 1) before its bought-in ones (kind 2).
const std::vector<tables::Record> kSent = {
    // Own lines numbered after the bought-in ones.
    line(601, "1", "1", " 5", "Sarg"),
    line(601, "1", "1", " 6", "Decke"),
    line(601, "1", "1", " 7", "Kissen"),
    line(601, "1", "2", " 1", "Friedhof"),
    line(601, "1", "2", " 2", "Zeitung"),
    // One number in both kinds, and numbers out of order within a kind.
    line(601, "2", "1", " 2", "Urne"),
    line(601, "2", "2", " 2", "Krematorium"),
    line(601, "2", "1", " 1", "Transport"),
    line(601, "A", "2", " 3", "Auslage"),
    line(602, " ", "1", " 3", "Kranz"),
    line(602, " ", "1", " 1", "Gesteck"),
    line(602, " ", "2", " 2", "Musik"),
    line(602, "3", "1", "10", "Aufstellung"),
    line(602, "3", "2", " 9", "Gebuehr"),
    line(602, "3", "1", " 2", "Porto"),
};
// The receiver's earlier lines of the same sections, which go.
const std::vector<tables::Record> kEarlier = {
    line(601, "1", "1", " 1", "alt"), line(601, "2", "2", " 5", "alt"), line(601, "A", "2", " 1", "alt"),
    line(602, " ", "1", " 1", "alt"), line(602, "3", "2", " 1", "alt"), line(602, "3", "2", " 2", "alt"),
};
const Strings kLineFields = {"AUFTRNR", "KENNZ", "ZEILE", "BEZEICH", "RN"};

// How the user sends a case whole: the new-case copy calls the transfer
// itself; in the case form Ctrl+Shift+Right sends the shown case and the
// rest of its hundred, Shift+F11 the shown case after two questions.
enum class Way { Call, RunOfCases, ShownCase };
struct Sending {
  Way way;
  const char* name;
};
const Sending kWays[] = {
    {Way::Call, "call"}, {Way::RunOfCases, "Strg+Umschalt+Rechts"}, {Way::ShownCase, "Umschalt+F11"}};

class OrderLineBlocks : public LaptopTest {
 protected:
  OrderLineBlocks() { registerRoutines(); }
  // Both sides hold the cases; the sender its lines, the receiver earlier ones.
  void arrange(std::string_view sender, std::string_view receiver) {
    rt::db::closeAll();
    for (std::string_view side : {kLaptop, kOffice})
      for (const char* table : {"best", "auftr", "tbest", "tauftr", "tvv"})
        tables::installTable(tables::table(table), std::string(side));
    for (std::string_view side : {kLaptop, kOffice})
      put(side, "best",
          {{{"AUFTRNR", 601}, {"NAME", "Meier"}, {"VORNAME", "Anna"}}, {{"AUFTRNR", 602}, {"NAME", "Schulz"}}});
    put(sender, "auftr", kSent);
    put(receiver, "auftr", kEarlier);
  }
  // Both cases sent whole from the data directory in use.
  void transferCases(Way way = Way::Call) {
    if (way == Way::Call) {
      for (int number : {601, 602}) {
        ASSERT_TRUE(rt::db::area(1).seek(rt::Value(caseKey(number)), false));
        TTausBEST(false);
      }
    } else if (way == Way::RunOfCases) {
      inTheForm(601, rt::gui::ctrl(rt::gui::shift(rt::gui::kRight)), {"messageBox", "messageBox"});
    } else {
      for (int number : {601, 602})
        inTheForm(number, rt::gui::shift(rt::gui::fKey(11)), {"messageBox", "messageBox", "valueForm"});
    }
    rt::db::closeAll();
  }

 private:
  // The case form on case `number` of the open case set: `key`, then each
  // window that opens confirmed once read (the notice at the end comes on its
  // own), the choice of what goes as it is preset.
  void inTheForm(int number, int key, const std::vector<const char*>& windows) {
    rt::db::select(1);
    rt::memvars().set(shell::var::cPubAuf, caseKey(number));
    script_ = std::make_unique<rt::gui::testing::DialogScript>();
    script_->then("caseForm", [key](QWidget& form) {
      rt::gui::testing::press(form, key);
      static_cast<rt::gui::Dialog&>(form).postClose();
    });
    for (const char* window : windows)
      script_->then(window, [](QWidget& shown) {
        rt::gui::testing::hesitate();
        if (shown.objectName() == "valueForm")
          rt::gui::testing::press(shown, {rt::gui::fKey(10), rt::gui::kEsc});
        else
          rt::gui::testing::press(shown, rt::gui::kEnter);
      });
    caseform::best4p("Bestattungsfall");
    EXPECT_TRUE(script_->done());
  }
};

TEST_F(OrderLineBlocks, TheApplyRunTakesEverySectionWhole) {
  for (const Sending& sending : kWays) {
    SCOPED_TRACE(sending.name);
    arrange(kOffice, kLaptop);
    inOffice();
    transferCases(sending.way);
    // The head office's set as a station stages it.
    ASSERT_TRUE(rt::os::makeDirectory("C:\\QIRA\\QZ\\"));
    for (const std::string& file : shell::transferFiles())
      ASSERT_TRUE(rt::os::copyFile(std::string(kOffice) + file, "C:\\QIRA\\QZ\\" + file));
    TTSerSat("C:\\QIRA\\QZ\\", std::string(kLaptop));
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(rows(kLaptop, "auftr", kLineFields), rows(kOffice, "auftr", kLineFields));
    EXPECT_EQ(rows(kLaptop, "auftr").size(), kSent.size());
  }
}

TEST_F(OrderLineBlocks, TheLaptopRunTakesEverySectionWholeAndAsksForNoNumber) {
  for (const Sending& sending : kWays) {
    SCOPED_TRACE(sending.name);
    arrange(kLaptop, kOffice);
    onLaptop();
    transferCases(sending.way);
    runLaptop();
    EXPECT_TRUE(console_.scriptDone()) << "the office holds both cases: no question";
    EXPECT_EQ(rows(kOffice, "auftr", kLineFields), rows(kLaptop, "auftr", kLineFields));
    EXPECT_EQ(rows(kOffice, "auftr").size(), kSent.size());
    EXPECT_EQ(rows(kOffice, "best", {"AUFTRNR", "NAME"}), (Strings{"601|Meier", "602|Schulz"}));
  }
}

// A section goes in the order of its line numbers, so that its block runs
// whole; a number that two kinds share goes own line first.
TEST_F(OrderLineBlocks, TheTransferWritesEachSectionInLineOrder) {
  arrange(kOffice, kLaptop);
  inOffice();
  transferCases();
  Strings after;
  const Strings lines = rows(kOffice, "tauftr", {"AUFTRNR", "KENNZ", "ZEILE", "RN"});
  for (std::size_t k = 1; k < lines.size(); k += 3) after.push_back(lines[k]);
  EXPECT_EQ(after, (Strings{"601|2| 1|1", "601|2| 2|1", "601|1| 5|1", "601|1| 6|1", "601|1| 7|1", "601|1| 1|2",
                            "601|1| 2|2", "601|2| 2|2", "601|2| 3|A", "602|1| 1|", "602|2| 2|", "602|1| 3|",
                            "602|1| 2|3", "602|2| 9|3", "602|1|10|3"}));
}

}  // namespace
}  // namespace exchange
