/*
 * Checks how the claims dialog opens on a case: which lines it copies into its scratch table,
 * which stored records it locks meanwhile, and what is left once it closes or is refused. A test
 * stores lines, opens the case's tables and then runs the dialog, either through claims() or by
 * calling VersEingabe under a script of window steps. The script's steps stand in the order the
 * windows appear, so questions raised while the lines are loaded come before the dialog's own
 * step. Rounds that share one table use a new case number each, so that lines left by an earlier
 * round do not count.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "insurance/insurance.h"
#include "insurance/insurance_testing.h"
#include "insurance/internal/claims_dialog.h"
#include "invoices/invoices.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/db/edit_base.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using rt::gui::fKey;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

// Names no case number itself; the lines built here are loaded as case 4711. The second amount is
// half the first, so 10 gives 10 and 5.
tables::Record line(const char* slot, const char* code, const char* name, double paidDm = 0) {
  return {{"BB", slot}, {"VERSKZ", code}, {"NAME1", name}, {"BEZ_BETRAG", paidDm}, {"BEZ_BETREU", paidDm / 2}};
}

class ClaimsEditorTest : public testing::InsuranceTest {
 protected:
  // Matches the stem that VersEingabe hands to its scratch table. One name while a dialog is open
  // and none afterwards shows that the copy is removed with the dialog.
  std::vector<std::string> scratchFiles() {
    std::vector<std::string> found;
    for (const std::string& file : files())
      if (file.starts_with("ver2")) found.push_back(file);
    return found;
  }
};

// Filling up only adds rows: 3 lines become 30, while 35 stay 35. The total counts the paid
// amounts of the lines, so three lines of 10.00 give 30.00 and thirty-five give 350.00.
TEST_F(ClaimsEditorTest, OpensOnTheCaseLinesFilledUpToThirtyWithTheirPaidTotal) {
  const struct {
    const char* name;
    int lines;
    std::size_t shown;
  } cases[] = {{"no lines", 0, 30}, {"three", 3, 30}, {"thirty-five", 35, 35}};
  int added = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<tables::Record> lines;
    for (int n = 1; n <= c.lines; ++n)
      lines.push_back({{"AUFTRNR", 4800 + added},
                       {"BB", std::to_string(n)},
                       {"VERSKZ", "AOK"},
                       {"NAME1", "AOK Kestorf"},
                       {"BEZ_BETRAG", 10.0}});
    rt::db::closeAll();
    addLines(lines);
    openCase();
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          const Rows shown = scratchRows();
          EXPECT_EQ(shown.size(), c.shown);
          if (c.lines > 0) {
            EXPECT_EQ(shown.front(), std::to_string(4800 + added) + "|1|AOK|AOK Kestorf|10.00/0.00|0.00/0.00|");
          }
          if (c.lines < 30) {
            // A filler row carries case number 0. That differs from the case's number, which is
            // how writeBack recognises the rows it drops.
            EXPECT_EQ(shown.back(), "0||||0.00/0.00|0.00/0.00|");
          }
          // The field's text is padded on the left to nine characters, so the expected texts must
          // keep their leading blanks.
          EXPECT_EQ(dialog.totalField().editBuffer(), c.lines == 0   ? "     0.00"
                                                      : c.lines == 3 ? "    30.00"
                                                                     : "   350.00");
          // Each stored line is held from loading until the dialog ends. Filler rows have no
          // stored record and add no lock, so the count is the number of lines, not 30.
          EXPECT_EQ(rt::db::area(tables::kInsuranceLineArea).lockedRecords().size(), static_cast<std::size_t>(c.lines));
          EXPECT_EQ(scratchFiles().size(), 1u);
          press(dialog, kEsc);
        },
        {{"messageBox", choosing("no")}}, 4800 + added));
    EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty());
    EXPECT_TRUE(scratchFiles().empty());
    ++added;
  }
}

// Each slot is compared with the one before it, starting from 0. In 1, 2, 4 only the 4 is told,
// since 3 was due; in 1, 1 the second is, since 2 was due. A 0 or a blank passes and sets the
// count back to 0, so a 1 after it is in order.
TEST_F(ClaimsEditorTest, LineNumbersOutOfTheirRunAreToldOnceEachAndCopiedAllTheSame) {
  const struct {
    const char* name;
    std::vector<const char*> numbers;
    int told;
  } cases[] = {
      {"1, 2, 4", {"1", "2", "4"}, 1}, {"1, 1", {"1", "1"}, 1},   {"0, 1", {"0", "1"}, 0},
      {"blank, 1", {"", "1"}, 0},      {"1 , 2", {"1 ", "2"}, 0},
  };
  int number = 4800;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    std::vector<tables::Record> lines;
    for (const char* slot : c.numbers)
      lines.push_back({{"AUFTRNR", number}, {"BB", slot}, {"VERSKZ", "AOK"}, {"NAME1", "AOK"}});
    rt::db::closeAll();
    addLines(lines);
    openCase();
    Rows said;
    testing::InsuranceTest::Later later;
    for (int n = 0; n < c.told; ++n) later.push_back({"messageBox", choosing("yes", &said)});
    // Built by hand because the warnings come from loadLines, before the dialog exists; their
    // steps must precede the dialog's.
    rt::gui::testing::DialogScript script;
    for (const auto& [name, step] : later) script.then(name, step);
    script.then("claimsDialog", [&](QWidget& window) {
      // The first four characters of a row are the case number, so this shows that a line was
      // copied despite the warning.
      EXPECT_EQ(scratchRows().front().substr(0, 4), std::to_string(number));
      press(window, fKey(10));
    });
    EXPECT_TRUE(VersEingabe(rt::formatNumber(number, 6, 0), nullptr));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(said, Rows(static_cast<std::size_t>(c.told), "Programmierer anrufen!"));
  }
}

// Only the first character of the option varies. The switch lies between 1 and 2, and a blank or a
// letter falls on the stacked side with 0 and 1.
TEST_F(ClaimsEditorTest, TheLayoutTypeOfTheOptionsPutsThePanelsOneAboveTheOtherOrSideBySide) {
  const struct {
    const char* option;
    bool sideBySide;
  } cases[] = {{"1", false}, {"0", false}, {" ", false}, {"a", false}, {"2", true}, {"9", true}};
  openCase();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    rt::memvars().set("cF09", std::string(c.option) + "0101");
    EXPECT_TRUE(claims([&](ClaimsDialog& dialog) {
      EXPECT_EQ(dialog.browse().model()->columnCount(), c.sideBySide ? 3 : 6);
      // Stacked means that the list ends above the top of the entry panel; side by side, the two
      // overlap in height.
      EXPECT_EQ(dialog.browse().geometry().bottom() < dialog.edit().geometry().top(), !c.sideBySide);
      press(dialog, fKey(10));
    }));
  }
}

// The first line can be locked but the second cannot. Enter tries again and meets the same lock,
// hence the second question; Esc then gives up, and the lock already taken on the first line must
// go as well.
TEST_F(ClaimsEditorTest, AnotherStationsClaimsDialogIsAskedAboutAndEscLeavesNothingBehind) {
  addLines({line("1", "AOK", "AOK Kestorf"), line("2", "ALLI", "Allianz Leben")});
  openCase();
  tables::testing::OtherStation other([] {
    rt::db::WorkArea& lines = rt::db::area(rt::db::freeArea());
    rt::db::OpenOptions shared;
    shared.alias = "ANDERER";
    return lines.use("C:\\QIRA\\vv", shared) && lines.lock(2);
  });
  ASSERT_TRUE(other.holding());
  // Selected on purpose, so that the check after the refusal shows the caller's work area being
  // restored.
  rt::db::select(tables::kCaseArea);
  Rows said;
  rt::gui::testing::DialogScript script;
  for (int key : {rt::gui::kEnter, kEsc})
    script.then("messageWindow", [&said, key](QWidget& window) {
      said.push_back(told(window));
      EXPECT_EQ(window.windowTitle().toStdString(), "ACHTUNG! Versicherung ...");
      press(window, key);
    });
  EXPECT_FALSE(VersEingabe("  4711", nullptr));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(said, Rows(2, "...wird schon bearbeitet! Nochmal?"));
  EXPECT_EQ(rt::db::selected(), tables::kCaseArea);
  EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty());
  EXPECT_TRUE(scratchFiles().empty());
}

// The line waited for is read again once it is held: gone from the case, it
// is left; stored anew, it is taken once, from its new record.
TEST_F(ClaimsEditorTest, ALineChangedWhileItWasWaitedForIsLoadedAsItStandsThen) {
  using Change = void (*)(rt::db::WorkArea&);
  const struct {
    const char* name;
    Change change;
    Rows shown;
  } cases[] = {
      {"deleted", [](rt::db::WorkArea& lines) { lines.deleteRecord(); }, {"1|AOK|AOK Kestorf"}},
      {"given another case",
       [](rt::db::WorkArea& lines) { lines.put("AUFTRNR", rt::Value(4712)); },
       {"1|AOK|AOK Kestorf"}},
      {"stored anew",
       [](rt::db::WorkArea& lines) {
         const std::vector<rt::Value> stored = rt::db::recordValues(lines);
         lines.deleteRecord();
         ASSERT_TRUE(lines.appendBlank());
         for (std::size_t n = 0; n < stored.size(); ++n) lines.put(static_cast<int>(n) + 1, stored[n]);
         // The new name tells the new record from the old one, whose other values it repeats.
         lines.put("NAME1", rt::Value("Allianz neu"));
       },
       {"1|AOK|AOK Kestorf", "2|ALLI|Allianz neu"}},
  };
  int number = 4800;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    rt::db::closeAll();
    addLines({{{"AUFTRNR", number}, {"BB", "1"}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}},
              {{"AUFTRNR", number}, {"BB", "2"}, {"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}}});
    openCase();
    // The case's second line, held at the other station.
    const rt::db::RecNo held = static_cast<rt::db::RecNo>(2 * (number - 4800));
    int area = 0;
    // Kept behind a pointer so that the question's step can end the other station at a chosen
    // moment. The second function makes the change while the line is still that station's.
    auto other = std::make_unique<tables::testing::OtherStation>(
        [&area, held] {
          area = rt::db::freeArea();
          rt::db::WorkArea& lines = rt::db::area(area);
          // Opened with the case index so that a changed case number or an appended record reaches
          // the index too; the dialog finds the lines of a case through it.
          return lines.use("C:\\QIRA\\vv", {.alias = "ANDERER", .indexes = {"C:\\QIRA\\xvvauf"}}) && lines.lock(held);
        },
        [&area, &c, held] {
          rt::db::WorkArea& lines = rt::db::area(area);
          lines.goTo(held);
          c.change(lines);
          lines.commit();
          return true;
        });
    ASSERT_TRUE(other->holding());
    rt::gui::testing::DialogScript script;
    // The station is let go before Enter is pressed, so the retry finds the line free and already
    // changed.
    script.then("messageWindow", [&other](QWidget& window) {
      other.reset();
      press(window, rt::gui::kEnter);
    });
    Rows shown;
    script.then("claimsDialog", [&shown](QWidget& window) {
      rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
      lines.walk([&] {
        // Leaves out the filler rows, whose case number is 0.
        if (lines.get("auftrnr").num() == 0) return;
        std::string row;
        for (const char* field : {"bb", "verskz", "name1"})
          row += (row.empty() ? "" : "|") + rt::trim(lines.get(field).text());
        shown.push_back(row);
      });
      press(window, kEsc);
    });
    script.then("messageBox", choosing("no"));
    EXPECT_TRUE(VersEingabe(rt::formatNumber(number, 6, 0), nullptr));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty());
  }
}

TEST_F(ClaimsEditorTest, TwoDialogsAtOnceWorkOnScratchCopiesOfTheirOwn) {
  openCase();
  tables::testing::OtherStation other([] {
    // Never deleted here, because the scratch table has to outlive this function for its file to
    // be there while the dialog runs.
    invoices::ScratchTable* kept =
        new invoices::ScratchTable(tables::kScratchLineArea, "ver2", tables::kInsuranceLineArea);
    return kept != nullptr;
  });
  ASSERT_TRUE(other.holding());
  ASSERT_EQ(scratchFiles().size(), 1u);
  EXPECT_TRUE(claims([&](ClaimsDialog& dialog) {
    EXPECT_EQ(scratchFiles().size(), 2u);
    press(dialog, fKey(10));
  }));
  // The dialog removes its own scratch file and leaves the other station's.
  EXPECT_EQ(scratchFiles().size(), 1u);
}

}  // namespace
}  // namespace insurance
