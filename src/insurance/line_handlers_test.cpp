/*
 * Drives the claims dialog by key presses and checks what reaches the scratch lines, the total
 * field and the messages shown. Each test opens the case, hands `claims` a routine that works the
 * dialog, and lists the answers to the windows in the order they will appear. F7 stores the
 * current line, F9 deletes it, F6 opens the insurer picker, and leaving by Esc brings the save
 * question, which therefore comes last in those lists. Tests that loop over cases close the work
 * areas after each one, so that the next starts from the stored lines again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "insurance/insurance_testing.h"
#include "insurance/internal/claims_dialog.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using rt::gui::fKey;
using rt::gui::kTab;
using Rows = std::vector<std::string>;

// Case 4711 with its AOK line 1, 150.00 DM paid (75.00 EUR), and the
// Allianz line 2, 100.00 DM paid.
class LineHandlersTest : public testing::InsuranceTest {
 protected:
  LineHandlersTest() {
    addLines(
        {{{"BB", "1"},
          {"VERSKZ", "AOK"},
          {"NAME1", "AOK Kestorf"},
          {"ABRNAME", "AOK"},
          {"BEZ_BETRAG", 150.0},
          {"BEZ_BETREU", 75.0},
          {"ANL1", "1 Vollmacht"},
          {"ANL4", "1 KK.-Karte"},
          {"KENNZAB", "A"}},
         {{"BB", "2"}, {"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}, {"BEZ_BETRAG", 100.0}, {"BEZ_BETREU", 50.0}}});
  }

  // The dialog works in this same area, so its current record is the line the dialog stands on.
  static rt::db::WorkArea& lines() { return rt::db::area(tables::kScratchLineArea); }
  // Numbers come with two decimals and without padding, so 1000.5 reads "1000.50"; dates come as
  // their text.
  static std::string field(const char* name) {
    const rt::Value value = lines().get(name);
    return value.isDate() ? value.date().text()
                          : rt::trim(value.isNumber() ? rt::formatNumber(value.num(), 10, 2) : value.text());
  }
};

TEST_F(LineHandlersTest, TheChangeHandlerStoresTheLineWithBothSidesOfEachAmount) {
  const struct {
    const char* name;
    bool dm;
    double factor;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* answer;  // the code question's, when it is asked
    // After Yes the address's own values are expected, after No the old code beside the other
    // values as typed, and for an unknown code dashes and empty names.
    std::vector<std::pair<const char*, const char*>> stored;
    const char* total;
  } cases[] = {
      {"DM at 2",
       true,
       2,
       {{"pol_betrag", "1.000,50"}, {"bez_betrag", "200"}},
       nullptr,
       {{"pol_betrag", "1000.50"}, {"pol_betreu", "500.25"}, {"bez_betrag", "200.00"}, {"bez_betreu", "100.00"}},
       "   300.00"},
      {"EUR at 1.95583",
       false,
       1.95583,
       {{"bez_betreu", "100"}, {"pol_betreu", "12,50"}},
       nullptr,
       {{"bez_betreu", "100.00"}, {"bez_betrag", "195.58"}, {"pol_betreu", "12.50"}, {"pol_betrag", "24.45"}},
       "   150.00"},
      {"DM at 1.95583",
       true,
       1.95583,
       {{"bez_betrag", "195.58"}},
       nullptr,
       {{"bez_betrag", "195.58"}, {"bez_betreu", "100.00"}},
       "   295.58"},
      {"factor 0 leaves the other side",
       true,
       0,
       {{"bez_betrag", "300"}},
       nullptr,
       {{"bez_betrag", "300.00"}, {"bez_betreu", "75.00"}},
       "   400.00"},
      {"code changed, Yes",
       true,
       2,
       {{"verskz", "knapp"}},
       "yes",
       {{"verskz", "KNAPP"},
        {"name1", "Knappschaft Bahn-See"},
        {"name2", "Abteilung Sterbegeld"},
        {"anl1", "1 Vollmacht"},
        {"anl4", "1 KK.-Karte"}},
       "   250.00"},
      {"code changed, No",
       true,
       2,
       {{"verskz", "ALLI"}, {"name2", "Filiale"}},
       "no",
       {{"verskz", "AOK"}, {"name1", "AOK Kestorf"}, {"name2", "Filiale"}},
       "   250.00"},
      {"unknown code, Yes",
       true,
       2,
       {{"verskz", "XYZ"}},
       "yes",
       {{"verskz", "-----"}, {"name1", ""}, {"abrname", ""}},
       "   250.00"},
      {"day and month", true, 2, {{"bez_am", "12.03."}}, nullptr, {{"bez_am", "12.03.2024"}}, "   250.00"},
      {"paid date blanked", true, 2, {{"bez_am", "01.02.2024"}}, nullptr, {{"bez_am", "01.02.2024"}}, "   250.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the dialog opens, since both the total and the side that a typed amount goes to
    // depend on the leading currency.
    lead(c.dm, c.factor);
    openCase();
    std::vector<std::string> asked;
    Later later;
    // The code question comes while the line is being stored, so its answer stands before the one
    // to the save question.
    if (c.answer != nullptr) later.push_back({"messageBox", choosing(c.answer, &asked)});
    later.push_back({"messageBox", choosing("no")});
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          for (const auto& [name, text] : c.typed) retype(dialog, name, text);
          press(dialog, fKey(7));
          for (const auto& [name, value] : c.stored) EXPECT_EQ(field(name), value) << name;
          // Storing a line again must not move it to another slot.
          EXPECT_EQ(field("bb"), "1");
          EXPECT_EQ(dialog.totalField().editBuffer(), c.total);
          press(dialog, rt::gui::kEsc);
        },
        later));
    if (c.answer != nullptr) {
      // A single entry also shows that the question was not put twice.
      EXPECT_EQ(asked, Rows{"Soll das Vers-Kennzeichen geändert werden?"});
    }
    rt::db::closeAll();
  }
}

// One bad date holds back the whole line: the valid 99 typed beside it is not stored either, and
// the field still shows 150.00 in the table. Both entries stay in the panel for the user to
// correct.
TEST_F(LineHandlersTest, AnImpossiblePaidDateIsRefusedAndWhatWasTypedStays) {
  openCase();
  Rows said;
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        retype(dialog, "bez_betrag", "99");
        retype(dialog, "bez_am", "31.02.");
        press(dialog, fKey(7));
        EXPECT_EQ(field("bez_betrag"), "150.00");
        EXPECT_EQ(typed(dialog, "bez_am"), "31.02.");
        EXPECT_EQ(typed(dialog, "bez_betrag"), "99.00") << "as it was read";
        press(dialog, rt::gui::kEsc);
      },
      {{"messageBox", choosing("ok", &said)}, {"messageBox", choosing("no")}}));
  EXPECT_EQ(said, Rows{"Ungültiges Datum im Feld \"bezahlt am\": 31.02."});
}

// The three codes cover the outcomes of enclosuresFor: a group other than "KK", a health insurer
// with "KNAP" in its name, and one without. Tab and Enter both count as leaving the field.
TEST_F(LineHandlersTest, LeavingTheCodeFieldWithAnotherCodeTakesTheAddressWithItsGroupsEnclosures) {
  const struct {
    int line;
    const char* code;
    std::vector<const char*> enclosures;
    int key = rt::gui::kEnter;
  } cases[] = {
      {1, "ALLI", {"1 Vollmacht", "1 Sterbeurkunde", "1 Versicherungsschein", "", ""}, kTab},
      {1, "KNAPP", {"1 Vollmacht", "1 Sterbeurkunde", "1 Antrag", "1 KK.-Karte", "1 Kopie des Rentenbescheids"}},
      {2, "AOK", {"1 Vollmacht", "1 Sterbeurkunde", "1 Rechnung", "1 KK.-Karte", "1 Kopie des Rentenbescheids"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    openCase();
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          goToLine(dialog, c.line);
          retype(dialog, "verskz", c.code);
          press(dialog, c.key);
          for (std::size_t n = 0; n < 5; ++n)
            EXPECT_EQ(field(("anl" + std::to_string(n + 1)).c_str()), c.enclosures[n]);
          EXPECT_EQ(field("verskz"), c.code);
          // The line has a slot of its own, which a change of insurer leaves alone.
          EXPECT_EQ(field("bb"), std::to_string(c.line));
          press(dialog, rt::gui::kEsc);
        },
        {{"messageBox", choosing("yes")}, {"messageBox", choosing("no")}}));
    rt::db::closeAll();
  }
}

// No answers are listed, so neither the code question nor a save question on F10 is expected. An
// empty enclosure 3 shows that the group's set was not applied, as that would have put "1
// Rechnung" there.
TEST_F(LineHandlersTest, TheCodeFieldLeftWithItsOwnCodeChangesNothing) {
  openCase();
  EXPECT_TRUE(claims([&](ClaimsDialog& dialog) {
    retype(dialog, "verskz", "AOK");
    press(dialog, kTab);
    EXPECT_EQ(field("anl3"), "");
    press(dialog, fKey(10));
  }));
}

TEST_F(LineHandlersTest, ALineWithoutCodeOrNameIsNotTakenAndStaysAsTyped) {
  openCase();
  Rows said;
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        goToLine(dialog, 3);
        retype(dialog, "strasse", "Hauptstr. 1");
        press(dialog, fKey(7));
        // A street alone does not make a line: nothing is written, yet the panel keeps the text,
        // so adding a name is enough for the second F7.
        EXPECT_EQ(field("strasse"), "");
        EXPECT_EQ(typed(dialog, "strasse"), "Hauptstr. 1");
        retype(dialog, "name1", "Sterbekasse");
        press(dialog, fKey(7));
        // No code question is listed: the empty code typed equals the blank one stored, and the
        // line gets dashes.
        EXPECT_EQ(field("verskz"), "-----");
        // The line before holds slot 2, so this one gets 3.
        EXPECT_EQ(field("bb"), "3");
        EXPECT_EQ(field("erf_datum"), "15.03.2024");
        EXPECT_EQ(field("ueb1"), "Bei Überweisungen bitten wir um Angabe dieser"_cp850.data());
        // The case number is set six wide, which leaves two blanks before 4711.
        EXPECT_EQ(field("ueb2"), "Buchungs-Nr. : Meyer/  4711.");
        EXPECT_EQ(field("kennzab"), "B");
        press(dialog, fKey(10));
      },
      {{"messageBox", choosing("ok", &said)}}));
  EXPECT_EQ(said, Rows{"Zeile nicht übernommen: kein Versicherer angegeben."});
}

// The first F9 is answered No and changes nothing, the second Yes. The deleted line remains as a
// row with its slot, its enclosures and its `kennzab`, while 250.00 less its 150.00 leaves 100.00.
TEST_F(LineHandlersTest, DeletingBlanksTheLineInItsSlotAfterTheQuestion) {
  openCase();
  Rows said;
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        press(dialog, fKey(9));
        EXPECT_EQ(field("verskz"), "AOK");
        press(dialog, fKey(9));
        EXPECT_EQ(scratchRows()[0], "4711|1|LEER|***gelöscht***|0.00/0.00|0.00/0.00|"_cp850.data());
        EXPECT_EQ(field("anl1"), "1 Vollmacht");
        EXPECT_EQ(field("kennzab"), "A");
        EXPECT_EQ(dialog.totalField().editBuffer(), "   100.00");
        goToLine(dialog, 10);
        press(dialog, fKey(9));
        // A blank line goes without a question.
        EXPECT_EQ(scratchRows().size(), 29u);
        press(dialog, fKey(10));
      },
      {{"messageBox", choosing("no", &said)}, {"messageBox", choosing("yes", &said)}}));
  EXPECT_EQ(said, Rows(2, "Soll der Datensatz gelöscht werden?"));
}

TEST_F(LineHandlersTest, ThePickerFillsAFreeLineOrTheOneTheUserChooses) {
  const struct {
    const char* name;
    int line;
    const char* answer;  // to replace or append
    int filled;
    const char* slot;
    // An empty code opens the list at its top, two rows above KNAPP; AOK stands one row above it.
    int down;  // rows from where the list opens (the line's code) to KNAPP
  } cases[] = {
      {"free line", 3, nullptr, 3, "3", 2},
      {"occupied, replaced", 1, "yes", 1, "1", 1},
      {"occupied, appended", 2, "no", 3, "3", 2},
      // The slot after the blank line before it would be line 1's.
      {"free line after a blank one", 5, nullptr, 5, "3", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openCase();
    // The picker comes first, then the question whether to replace or append, then the save
    // question.
    Later later = {{"insurerPicker", [&c](QWidget& picker) {
                      for (int n = 0; n < c.down; ++n) press(picker, rt::gui::kDown);
                      press(picker, rt::gui::kEnter);
                    }}};
    if (c.answer != nullptr) later.push_back({"messageBox", choosing(c.answer)});
    later.push_back({"messageBox", choosing("no")});
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          goToLine(dialog, c.line);
          press(dialog, fKey(6));
          EXPECT_EQ(lines().recNo(), static_cast<rt::db::RecNo>(c.filled));
          EXPECT_EQ(field("verskz"), "KNAPP");
          EXPECT_EQ(field("bb"), c.slot);
          EXPECT_EQ(field("anl3"), "1 Antrag");
          // Holds for the replaced line too: its 150.00 paid and its "A" do not pass to the new
          // insurer.
          EXPECT_EQ(field("bez_betrag"), "0.00");
          EXPECT_EQ(field("kennzab"), "B");
          press(dialog, rt::gui::kEsc);
        },
        later));
    rt::db::closeAll();
  }
}

// Esc closes the picker alone; the dialog stays open and needs its own Esc, with the save question
// after it.
TEST_F(LineHandlersTest, EscInThePickerWritesNothing) {
  openCase();
  EXPECT_TRUE(claims(
      [&](ClaimsDialog& dialog) {
        press(dialog, fKey(6));
        EXPECT_EQ(field("verskz"), "AOK");
        EXPECT_EQ(dialog.totalField().editBuffer(), "   250.00");
        press(dialog, rt::gui::kEsc);
      },
      {{"insurerPicker", pressing(rt::gui::kEsc)}, {"messageBox", choosing("no")}}));
}

// Leaving by Esc asks to save whether or not anything changed, so that an
// answer typed ahead never lands in the window behind.
TEST_F(LineHandlersTest, EscAsksToSaveWhetherOrNotSomethingChanged) {
  // Opened once for both rounds, as neither of them saves anything.
  openCase();
  std::vector<std::string> said;
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed);
    EXPECT_TRUE(claims(
        [&](ClaimsDialog& dialog) {
          if (typed) {
            // The X is typed but not stored with F7, so the second round leaves with an entry
            // still open in the panel.
            dialog.edit().edit();
            rt::gui::testing::type(dialog, "X");
          }
          press(dialog, rt::gui::kEsc);
        },
        {{"messageBox", choosing("no", &said)}}));
  }
  EXPECT_EQ(said, std::vector<std::string>(2, "Änderungen speichern?"));
}

}  // namespace
}  // namespace insurance
