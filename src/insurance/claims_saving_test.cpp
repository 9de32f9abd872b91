/*
 * Checks what saving the claims dialog leaves on disk: the stored lines, the change log and the
 * triples kept for the exchange. Most tests change lines through the dialog, leave it, close the
 * tables and then read the files back as rows of text. A changed line yields three tracking
 * records, holding it before, after and as a difference, and a new log record for each. Pre-need
 * contracts go through the same steps with their own line table, vvv in place of vv. The last test
 * calls loadLines and writeBack directly, so that the save can be cut off and repeated without a
 * window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "insurance/insurance.h"
#include "insurance/insurance_testing.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/claims_dialog.h"
#include "invoices/scratch_table.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/gui/gui.h"
#include "tables/catalogue.h"
#include "tables/held_lines.h"
#include "tables/installation.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using rt::gui::fKey;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;
using namespace std::string_literals;

const std::vector<std::string> kLineFields = {"auftrnr", "bb", "verskz", "name1", "bez_betrag"};
const std::vector<std::string> kTrackFields = {"auftrnr", "bb", "verskz", "name1", "bez_betrag", "ttflag"};

// What the claims dialog writes back: the lines, their change-log records in
// TTFL\FVV and their triples in tvv, for case 4711 with the lines AOK (1),
// Allianz (2) and Knappschaft (3) stored.
class ClaimsSavingTest : public testing::InsuranceTest {
 protected:
  ClaimsSavingTest() {
    // Without a case number these count as lines of 4711. They become records 1 to 3 of vv, which
    // the tests rely on when they name a record or a row; lines added later follow behind them.
    addLines({{{"BB", "1"}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}},
              {{"BB", "2"}, {"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}},
              {{"BB", "3"}, {"VERSKZ", "KNAPP"}, {"NAME1", "Knappschaft"}}});
  }

  // Opens the dialog, lets `change` work on it, leaves with F10.
  void save(const Step& change, const Later& later = {}, bool preNeed = false) {
    openCase(4711, preNeed);
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          change(dialog);
          press(dialog, fKey(10));
        },
        later));
    // Checked before the tables are closed, since closing them would release the locks anyway and
    // hide one left behind.
    EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty());
    rt::db::closeAll();
  }
  static void payLine(ClaimsDialog& dialog, int line, const char* amount) {
    goToLine(dialog, line);
    retype(dialog, "bez_betrag", amount);
    press(dialog, fKey(7));
  }
};

// The lines only looked at stay as stored, their blank amounts blank, and
// nothing is logged or tracked for them.
TEST_F(ClaimsSavingTest, OnlyTheChangedLineIsWrittenLoggedAndTracked) {
  // Compared as raw bytes because the rows read back show a blank amount as 0.00, the same as a
  // stored zero. Only the bytes show that a blank stayed blank.
  const std::string first = recordBytes("vv", 1);
  const std::string third = recordBytes("vv", 3);
  save([](ClaimsDialog& dialog) { payLine(dialog, 2, "120"); });
  EXPECT_EQ(rows("vv", kLineFields),
            (Rows{"4711|1|AOK|AOK Kestorf|0.00", "4711|2|ALLI|Allianz Leben|120.00", "4711|3|KNAPP|Knappschaft|0.00"}));
  EXPECT_EQ(recordBytes("vv", 1), first);
  EXPECT_EQ(recordBytes("vv", 3), third);
  const std::string flag = "0";
  // Before, after and difference, in this order. The difference keeps the case and slot numbers to
  // identify the line and blanks the code and name, which did not change.
  EXPECT_EQ(rows("tvv", kTrackFields), (Rows{
                                           "4711|2|ALLI|Allianz Leben|0.00|" + flag,
                                           "4711|2|ALLI|Allianz Leben|120.00|" + flag,
                                           "4711|2|||120.00|" + flag,
                                       }));
  // The log also gets three records for the one changed line, each naming the user and the
  // computer.
  const Rows logged = rows("TTFL\\FVV", {"bb", "username", "pcname", "pcart"});
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[1], "2|anna|PC-ANNA|C");
}

// In the first case a real change is thrown away. In the other two the lines are to be kept but
// nothing differs from the stored ones, so neither the lines nor the log nor the triples may gain
// anything.
TEST_F(ClaimsSavingTest, NothingIsWrittenWhenTheUserDiscardsOrNothingChanged) {
  const Rows before = rows("vv", kLineFields);
  const struct {
    const char* name;
    bool change;
    int leave;
    const char* answer;
  } cases[] = {{"Esc, No", true, kEsc, "no"},
               {"Esc unchanged, Yes", false, kEsc, "yes"},
               {"F10 unchanged", false, fKey(10), nullptr}};
  // A case without an answer queues no message box step: F10 leaves without asking, while Esc asks
  // even when nothing was changed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openCase();
    Later later;
    if (c.answer != nullptr) later.push_back({"messageBox", choosing(c.answer)});
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          if (c.change) payLine(dialog, 1, "50");
          press(dialog, c.leave);
        },
        later));
    EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty());
    rt::db::closeAll();
    EXPECT_EQ(rows("vv", kLineFields), before);
    EXPECT_EQ(records("tvv"), 0);
    EXPECT_EQ(records("TTFL\\FVV"), 0);
  }
}

// The two answers are used in turn, cancel for the first Esc and yes for the second. The amount
// never loses the focus, so this also shows that leaving takes over a field still being typed in.
TEST_F(ClaimsSavingTest, EscCancelStaysAndEscYesKeepsWhatWasTyped) {
  openCase();
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        goToLine(dialog, 1);
        retype(dialog, "bez_betrag", "70");
        press(dialog, kEsc);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(typed(dialog, "bez_betrag"), "70") << "as typed: the field was not left";
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("cancel")}, {"messageBox", choosing("yes")}}));
  rt::db::closeAll();
  EXPECT_EQ(rows("vv", kLineFields)[0], "4711|1|AOK|AOK Kestorf|70.00");
}

// With no stored line, the rows have no case number until writeBack gives it to those with a name
// or a listing name. The other rows keep 0 and are deleted, so only two of the thirty reach the
// table.
TEST_F(ClaimsSavingTest, NewLinesOfACaseWithoutLinesGetItsNumberAndTheBlankOnesDropOut) {
  // Case 4713 has no lines: two are filled, one by its name, one by its listing name.
  append("best", {{{"AUFTRNR", 4713}, {"NAME", "Neu"}}});
  openCase(4713);
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        retype(dialog, "name1", "Sterbekasse Nord");
        press(dialog, fKey(7));
        goToLine(dialog, 2);
        retype(dialog, "abrname", "Kasse");
        press(dialog, fKey(7));
        press(dialog, fKey(10));
      },
      {}, 4713));
  rt::db::closeAll();
  Rows stored = rows("vv", kLineFields);
  EXPECT_EQ(Rows(stored.end() - 2, stored.end()), (Rows{"4713|1|-----|Sterbekasse Nord|0.00", "4713|2|-----||0.00"}));
  // Two new lines with three records each.
  EXPECT_EQ(records("tvv"), 6);
}

// F7 into the line, each field typed and left with Enter, F10 to save: the
// keys alone. The insurer's code brings its address once the change is confirmed.
TEST_F(ClaimsSavingTest, ALineIsTypedByKeysAloneAndSaved) {
  append("best", {{{"AUFTRNR", 4713}, {"NAME", "Neu"}}});
  openCase(4713);
  std::vector<std::string> visited;
  Rows told;
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        press(dialog, fKey(7));
        for (const char* typed : {"aok", "01.04.2024", "5000", "02.04.2024", "4800"}) {
          // Noted before typing, so the list shows where each Enter moved the focus.
          visited.push_back(dialog.edit().fieldName(*dialog.focusWidget()));
          rt::gui::testing::type(dialog, typed);
          press(dialog, rt::gui::kEnter);
        }
        press(dialog, fKey(10));
      },
      {{"messageBox",
        [&](QWidget& box) {
          // The question comes up when Enter leaves the insurer's code, in the middle of the
          // typing loop. Enter on the box agrees to it.
          told.push_back(InsuranceTest::told(box));
          rt::gui::testing::hesitate();
          press(box, rt::gui::kEnter);
        }}},
      4713));
  rt::db::closeAll();
  EXPECT_EQ(told, Rows{"Soll das Vers-Kennzeichen geändert werden?"});
  EXPECT_EQ(visited, (Rows{"verskz", "erf_datum", "pol_betrag", "bez_am", "bez_betrag"}));
  const Rows stored =
      rows("vv", {"auftrnr", "bb", "verskz", "name1", "erf_datum", "pol_betrag", "bez_am", "bez_betrag"});
  // The name was never typed; it came with the code, which was entered in small letters and is
  // stored in capitals.
  EXPECT_EQ(stored.back(), "4713|1|AOK|AOK Kestorf|01.04.2024|5000.00|02.04.2024|4800.00");
}

// The type field of a fresh installation holds an invisible blank; a digit typed takes its place.
TEST_F(ClaimsSavingTest, TheTypeFieldTakesTheDigitTypedOverItsBlankPreset) {
  openCase();
  rt::memvars().set("cF09", rt::Value(" "));
  EXPECT_TRUE(claims(
      [](ClaimsDialog& dialog) {
        auto* type = rt::gui::testing::find<rt::gui::EntryField>(dialog, "oSleT");
        ASSERT_EQ(type->editBuffer(), " ");
        type->setFocus();
        // Puts the cursor behind the blank without selecting it. Typing there would normally give
        // a blank followed by 2, so the expected text shows that the blank is replaced.
        type->end(false);
        rt::gui::testing::type(dialog, "2");
        EXPECT_EQ(type->editBuffer(), "2");
        press(dialog, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

// The case had no lines when the dialog opened, so it held none; another
// station stored a line in slot 1 meanwhile.
TEST_F(ClaimsSavingTest, ALineAnotherStationStoredMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string asked = "Versicherungen inzwischen an anderer Station gespeichert! Ersetzen?";
  // Each answer has a case number of its own, so the line stored in the first round cannot be
  // taken for one of the second. Refusing brings a second message, which says that nothing was
  // saved.
  const struct {
    int number;
    const char* answer;
    const char* stored;
    std::vector<std::string> said;
  } cases[] = {
      {4713, "yes", "|1|-----|Sterbekasse Nord|0.00", {asked}},
      {4714,
       "no",
       "|1|ALLI|Allianz Leben|0.00",
       {asked, "Versicherungen nicht gespeichert: die Zeilen der anderen Station bleiben."}},
  };
  for (const auto& c : cases) {
    append("best", {{{"AUFTRNR", c.number}, {"NAME", "Neu"}}});
    openCase(c.number);
    std::vector<std::string> said;
    Later later = {{"messageBox", choosing(c.answer, &said)}};
    if (c.said.size() > 1) later.push_back({"messageBox", choosing("ok", &said)});
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          // Runs once the dialog is open, after the case was loaded without lines, so this station
          // holds no lock on the new record. That missing lock is how the save recognises a line
          // stored meanwhile. The exit code tells which step failed: 1 for opening, 2 for
          // appending.
          const pid_t other = rt::db::testing::spawn([&] {
            rt::db::WorkArea& stock = rt::db::area(40);
            if (!stock.use("C:\\QIRA\\vv", {.alias = "ANDERE", .indexes = {"C:\\QIRA\\xvvauf"}})) return 1;
            if (!stock.appendBlank()) return 2;
            stock.put("AUFTRNR", rt::Value(c.number));
            // Written with a leading blank on purpose: slots are compared as numbers, so this is
            // the same slot as the dialog's 1.
            stock.put("BB", rt::Value(" 1"));
            stock.put("VERSKZ", rt::Value("ALLI"));
            stock.put("NAME1", rt::Value("Allianz Leben"));
            stock.commit();
            return 0;
          });
          ASSERT_EQ(rt::db::testing::exitCode(other), 0);
          retype(dialog, "name1", "Sterbekasse Nord");
          press(dialog, fKey(7));
          press(dialog, fKey(10));
        },
        later, c.number));
    EXPECT_EQ(said, c.said) << c.answer;
    // After a yes the other station's line was locked too, and that lock must go with the rest.
    EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty()) << c.answer;
    rt::db::closeAll();
    Rows ofCase;
    for (const std::string& row : rows("vv", kLineFields))
      if (row.starts_with(std::to_string(c.number))) ofCase.push_back(row);
    // One row either way: a yes overwrites the other station's record instead of adding a second
    // line to the slot, and a no leaves it as it was.
    EXPECT_EQ(ofCase, Rows{std::to_string(c.number) + c.stored}) << c.answer << ": one line in slot 1";
  }
}

// While a triple is still waiting, a second save changes it instead of adding another: after 10
// and then 20 the before image still shows 0.00 and the after image 20.00. The log is not merged
// and grows by three each time, to six.
TEST_F(ClaimsSavingTest, ASecondSaveBeforeTheExchangeGoesIntoTheSameTriplesUnlessTheyWereSentOrReceived) {
  save([](ClaimsDialog& dialog) { payLine(dialog, 1, "10"); });
  save([](ClaimsDialog& dialog) { payLine(dialog, 1, "20"); });
  EXPECT_EQ(records("tvv"), 3);
  EXPECT_EQ(rows("tvv", {"bb", "bez_betrag"})[0], "1|0.00");
  EXPECT_EQ(rows("tvv", {"bb", "bez_betrag"})[1], "1|20.00");
  EXPECT_EQ(records("TTFL\\FVV"), 6);

  // Once the triples carry either flag they are left alone and the next save starts a new one, so
  // the count goes from 3 to 6 and then to 9.
  const struct {
    const char* name;
    std::string flag;
    const char* amount;
  } carriedOn[] = {{"sent", std::string(13, ' ') + "1", "30"}, {"received", " 2", "40"}};
  int expected = 3;
  for (const auto& c : carriedOn) {
    SCOPED_TRACE(c.name);
    {
      rt::db::WorkArea& tvv = rt::db::area(rt::db::freeArea());
      ASSERT_TRUE(tvv.use("C:\\QIRA\\tvv"));
      for (tvv.goTop(); !tvv.eof(); tvv.skip()) {
        ASSERT_TRUE(tvv.lock());
        tvv.put("ttflag", rt::Value(c.flag));
      }
      // Closed again before the save, which opens tvv itself.
      tvv.close();
    }
    save([&c](ClaimsDialog& dialog) { payLine(dialog, 1, c.amount); });
    expected += 3;
    EXPECT_EQ(records("tvv"), expected);
  }
}

// Two stored lines under one number (told at the opening) stay two lines.
TEST_F(ClaimsSavingTest, TwoLinesOfOneNumberAreWrittenEachIntoItsOwnRecord) {
  append("best", {{{"AUFTRNR", 4712}, {"NAME", "Doppelt"}}});
  addLines({{{"AUFTRNR", 4712}, {"BB", "1"}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}},
            {{"AUFTRNR", 4712}, {"BB", "1"}, {"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}}});
  openCase(4712);
  rt::gui::testing::DialogScript script;
  // The repeated number is told while the lines are loaded, so this step has to come before the
  // dialog's, which claims() would not allow.
  script.then("messageBox", choosing("yes"));
  script.then("claimsDialog", [](QWidget& window) {
    auto& dialog = static_cast<ClaimsDialog&>(window);
    payLine(dialog, 2, "5");
    press(dialog, fKey(10));
  });
  EXPECT_TRUE(VersEingabe("  4712", nullptr));
  EXPECT_TRUE(script.done());
  rt::db::closeAll();
  const Rows stored = rows("vv", kLineFields);
  EXPECT_EQ(Rows(stored.end() - 2, stored.end()),
            (Rows{"4712|1|AOK|AOK Kestorf|0.00", "4712|1|ALLI|Allianz Leben|5.00"}));
}

// The pre-need lines follow in record order: a line numbered 0 after line 1
// takes number 2 when it is changed.
TEST_F(ClaimsSavingTest, ALineTheHandlersRenumberIsWrittenUnderItsNewNumberAndNoLockStays) {
  rt::db::closeAll();
  append("vbest", {{{"AUFTRNR", 4714}, {"NAME", "Vorsorge"}}});
  addLines({{{"AUFTRNR", 4714}, {"BB", "1"}, {"VERSKZ", "AOK"}, {"NAME1", "erste"}},
            {{"AUFTRNR", 4714}, {"BB", "0"}, {"VERSKZ", "ALLI"}, {"NAME1", "ohne Nummer"}}},
           "vvv");
  openCase(4714, true);
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        // Loaded with its 0 unchanged and without a warning, since a 0 passes the check of the
        // numbers.
        EXPECT_EQ(scratchRows()[1], "4714|0|ALLI|ohne Nummer|0.00/0.00|0.00/0.00|");
        payLine(dialog, 2, "5");
        press(dialog, fKey(10));
      },
      {}, 4714));
  EXPECT_TRUE(rt::db::area(tables::kInsuranceLineArea).lockedRecords().empty());
  rt::db::closeAll();
  // The save looks for slot 2, finds none stored and appends a record, so the one numbered 0 stays
  // as it was and the table ends with three. The appended record has a lock of its own, which must
  // be gone as well.
  EXPECT_EQ(rows("vvv", kLineFields),
            (Rows{"4714|1|AOK|erste|0.00", "4714|0|ALLI|ohne Nummer|0.00", "4714|2|ALLI|ohne Nummer|5.00"}));
}

TEST_F(ClaimsSavingTest, APreNeedContractsLinesAreFoundAgainAtEverySave) {
  rt::db::closeAll();
  append("vbest", {{{"AUFTRNR", 4711}, {"NAME", "Vorsorge"}}});
  addLines({{{"BB", "1"}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}},
            {{"BB", "2"}, {"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}}},
           "vvv");
  // The second round is the real check: if the save did not find the contract's lines by its
  // number, it would append new ones and the table would hold more than two.
  for (const char* amount : {"10", "20"})
    save(
        [amount](ClaimsDialog& dialog) {
          // The first round sees no payment yet, the second the 10 saved by the first, with 5.00
          // as its half.
          EXPECT_EQ(scratchRows()[1],
                    "4711|2|ALLI|Allianz Leben|"s + (amount[0] == '1' ? "0.00/0.00" : "10.00/5.00") + "|0.00/0.00|");
          payLine(dialog, 2, amount);
        },
        {}, true);
  EXPECT_EQ(rows("vvv", kLineFields), (Rows{"4711|1|AOK|AOK Kestorf|0.00", "4711|2|ALLI|Allianz Leben|20.00"}));
}

TEST_F(ClaimsSavingTest, TheFormPrintLeavesTheDialogsTablesAndLocks) {
  // Gives the form print an empty table under the name it uses, with the layout of bl_1.
  tables::TableSpec form = tables::table("bl_1");
  form.name = "Bl_v";
  form.records.clear();
  tables::installTable(form, "C:\\QIRA\\");
  save([](ClaimsDialog& dialog) {
    payLine(dialog, 3, "40");
    // The form is printed between the change and the save. The scratch copy must still be open and
    // all three lines locked, or the payment of 40 could not be written back afterwards.
    press(dialog, rt::gui::alt('G'));
    EXPECT_TRUE(rt::db::area(tables::kScratchLineArea).isOpen());
    EXPECT_EQ(rt::db::area(tables::kInsuranceLineArea).lockedRecords().size(), 3u);
  });
  EXPECT_EQ(rows("vv", kLineFields)[2], "4711|3|KNAPP|Knappschaft|40.00");
}

// Saved by a station cut off before each of its writes in turn: the lines,
// their change-log records and their triples are as before the save or as after it.
TEST_F(ClaimsSavingTest, ASaveCutAtAnyWriteLeavesTheLinesLogAndTriplesAsBeforeOrAsAfterIt) {
  // Created before the drive is kept, so that every restored starting state already contains the
  // log table.
  rt::db::createTable("C:\\QIRA\\TTFL\\FVV", tables::changeLogLayout(structure("tvv")));
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"vv", "tvv", "TTFL\\FVV"});
  run.reset = [this] { restoreDrive(); };
  // The case's lines as the dialog loads them, one of them paid, and the save.
  run.store = [this] {
    openCase();
    ClaimsRun claims;
    claims.cAuf = "  4711";
    tables::HeldLines held(tables::kInsuranceLineArea);
    invoices::ScratchTable scratch(tables::kScratchLineArea, "ver2", tables::kInsuranceLineArea);
    ASSERT_TRUE(loadLines(claims, scratch, held));
    scratch.area().goTo(2);
    scratch.area().put("bez_betrag", rt::Value(120));
    writeBack(claims, scratch.area(), held);
  };
  // The lower bound keeps the test from passing on a save that hardly writes anything and so has
  // almost no place to be cut.
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 20u);
}

}  // namespace
}  // namespace insurance
