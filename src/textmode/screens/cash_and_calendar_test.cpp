/*
 * Runs the three steps of the appointment, cash-book, balance and standard-text screens against
 * scripted keys and checks what they leave in the record, the frame variables and the screen. One
 * table describes the four families, so the common rules are tested by the same cases on each. The
 * fixture puts tables, screen, funk and nr into a known state; the test then queues keys and
 * callbacks, and the step called last consumes them. For that reason the script comes before the
 * call, and a callback sees the state in the middle of a step. A few tests run a whole starter
 * instead, to check the walk from record to record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "tables/opener.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using namespace rt::literals;
using rt::Date;
using rt::Value;
using rt::console::key::Enter;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

// Day and month are both valid when swapped: 05032016 is this day and 03052016 is 3 May, so a date
// read or sought the wrong way round would still be a real date and lands on another record.
const Date kDay = Date::fromYmd(2016, 3, 5);

// The appointments, the cash book with its balances and its standard texts:
// each table opened into work area 1 as its starter opens it.
struct Family {
  // The step number is appended to this prefix to make the routine's name: "upterm" and 2 call
  // "upterm2".
  const char* steps;
  const char* table;
  const char* index;
  const char* keyField;
  // What step 1 would have left in nr, so that steps 2 and 3 can be run without it: a date for
  // three families, characters for the texts.
  Value nr;
  // PgDn that read one pass of the mask.
  int parts;
  // Row 6 of the display of the fixture's record.
  const char* shown;
  // Where the date key is typed; the appointments' long text needs the room.
  int dateColumn = 20;
};

// Some tests pick a family by its place, 0 for appointments, 1 for the cash book, 2 for balances
// and 3 for texts, so the order matters. The cash book takes two PgDn because its amounts are read
// and checked before its text fields.
const Family kFamilies[] = {
    {"upterm", "term", "xterm", "datum", Value(kDay), 1, "Text          Sarg liefern", 19},
    {"upbuch", "kbbuch", "xkbbuch", "datum", Value(kDay), 2, "Einnahme          50.00 DM     25.00 EUR"},
    {"upbetr", "kbbetrag", "xkbbetr", "datum", Value(kDay), 1, "Tages-Endbetr.    80.00   DM     40.00   EUR"},
    {"uptext", "kbtext", "xkbtext", "txnr", Value("42"), 1, "Bezeichnung    Porto"},
};

class CashAndCalendarScreens : public testing::ScreenTest {
 protected:
  // One record a table, so record 1 is the fixture's. The money pairs agree at two DM to the EUR
  // (50 and 25, 80 and 40); a pair out of step would bring a box and another pass, and the
  // scripted keys would no longer fit.
  CashAndCalendarScreens() {
    append("term", {{{"DATUM", kDay}, {"TX", "Sarg liefern"}, {"BERATER", "B"}}});
    append("kbbuch", {{{"DATUM", kDay}, {"EINN", 50.0}, {"EINNEU", 25.0}, {"TXNR", "42"}, {"TX", "Porto"}}});
    append("kbbetrag", {{{"DATUM", kDay}, {"BETRAG", 80.0}, {"BETRAGEU", 40.0}}});
    append("kbtext", {{{"TXNR", "42"}, {"TX", "Porto"}}});
  }

  // The family's table in area 1 on its first record (the cash book's texts
  // in area 2), the screen blank, the function and the key set.
  static void open(const Family& family, const char* funk) {
    rt::db::closeAll();
    rt::console::console().clear();
    // The cash book looks up its standard text in area 2. Area 1 is selected after it, because the
    // steps work on the selected area.
    if (std::string_view(family.table) == "kbbuch") {
      rt::db::select(2);
      tables::DBaufmachen("kbtext", "xkbtext", "S");
    }
    rt::db::select(1);
    tables::DBaufmachen(family.table, family.index, "S");
    rt::db::area(1).goTo(1);
    rt::memvars().set("funk", funk);
    rt::memvars().set("nr", family.nr);
  }
  static void step(const Family& family, int number) {
    rt::expr::routines().call(std::string(family.steps) + std::to_string(number));
  }
  static rt::db::WorkArea& area() { return rt::db::area(1); }
  // A value as the screens show it: a date "dd.mm.yyyy", a text trimmed.
  static std::string text(const Value& value) { return value.isDate() ? value.date().text() : rt::trim(value.text()); }
  // An answer as typed: blank is Enter alone.
  void answer(const std::string& typed) {
    if (typed == " ")
      console_.press(Enter);
    else
      console_.type(typed);
  }
};

// Step 2 ends on j, or on a while creating, in either case of the letter. Anything else either
// asks the question again or, for n, starts another pass over the same record.
TEST_F(CashAndCalendarScreens, TheMaskIsLeftByItsAnswersOnly) {
  struct Case {
    const char* funk;
    Texts answers;
    bool deleted;
  };
  // Every answer but the last is asked again, or re-edits after "n".
  const Case cases[] = {
      {"1", {"j"}, false},
      {"1", {"J"}, false},
      {"1", {"a"}, true},
      {"1", {"A"}, true},
      {"1", {"n", "j"}, false},
      {"1", {"N", "a"}, true},
      {"1", {"x", " ", "J"}, false},
      {"2", {"a", "A", "j"}, false},
      {"2", {"n", "N", "J"}, false},
  };
  for (const Family& family : kFamilies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.steps) + " funk " + c.funk + " " + c.answers.front() + c.answers.back());
      open(family, c.funk);
      // Creating needs a fresh record with an empty key; changing works on record 1, where open()
      // left it.
      if (std::string_view(c.funk) == "1") tables::Satzappend();
      const rt::db::RecNo record = area().recNo();
      int passes = 0;
      int deletedPasses = 0;
      bool masked = true;
      for (const std::string& typed : c.answers) {
        if (masked) {
          // Counts a pass as its mask begins. For "n", "j" that makes two passes, the second on a
          // record already marked deleted, hence one deleted pass fewer than passes.
          console_.look([&] {
            ++passes;
            if (area().deleted()) ++deletedPasses;
          });
          console_.press(PgDn, family.parts);
        }
        answer(typed);
        // Only n brings the mask back and so needs PgDn again; after a refused answer the next key
        // goes straight to the question.
        masked = typed == "n" || typed == "N";
      }
      step(family, 2);
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_EQ(area().recNo(), record);
      EXPECT_EQ(area().deleted(), c.deleted);
      EXPECT_EQ(deletedPasses, passes - 1) << "after n the record stays deleted until j";
      // Abandoning never stores, so the appended record still has no key.
      if (c.deleted) {
        EXPECT_EQ(value("antw"), " ");
        const Value key = area().get(family.keyField);
        EXPECT_TRUE(key.isDate() ? key.date().empty() : text(key).empty());
      } else {
        EXPECT_EQ(text(area().get(family.keyField)), text(family.nr));
        // Only the texts' key is given up; a day's walk goes on over its date.
        EXPECT_EQ(text(*rt::memvars().find("nr")), family.nr.isDate() ? text(family.nr) : "");
      }
    }
  }
}

// Step 3 repeats its question after a refused answer and leaves the accepted letter in antw as
// typed. Only a yes with funk 3 marks the record deleted; with funk 2 the record stays as it is.
TEST_F(CashAndCalendarScreens, TheDisplayAsksUntilYesOrNo) {
  struct Case {
    const char* funk;
    Texts answers;
    bool deleted;
  };
  const Case cases[] = {
      {"3", {"j"}, true},       {"3", {"x", " ", "J"}, true}, {"3", {"N"}, false},
      {"2", {"a", "j"}, false}, {"2", {"n"}, false},
  };
  for (const Family& family : kFamilies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.steps) + " funk " + c.funk + " " + c.answers.front());
      open(family, c.funk);
      for (const std::string& typed : c.answers) answer(typed);
      step(family, 3);
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_EQ(value("antw"), c.answers.back());
      EXPECT_EQ(area().deleted(), c.deleted);
      EXPECT_EQ(row(6), std::string(family.shown));
      EXPECT_EQ(text(area().get(family.keyField)), text(family.nr));
      // The mark is kept in the table and outlasts closeAll(), so the next case would start on a
      // deleted record.
      if (c.deleted) tables::Satzrecall();
    }
  }
}

// Each dated table gets a record for 3 May and one without a date. The latter lets the blank entry
// find something, while today's date has no record and must end at the end of the table.
TEST_F(CashAndCalendarScreens, ADateIsSoughtInTheKeyFormOfItsOrder) {
  const Date may = Date::fromYmd(2016, 5, 3);
  append("term", {{{"DATUM", may}}, {{"TX", "ohne Datum"}}});
  append("kbbuch", {{{"DATUM", may}}, {{"TX", "ohne Datum"}}});
  append("kbbetrag", {{{"DATUM", may}}, {{"BETRAG", 1.0}}});
  struct Case {
    const char* typed;  // Enter follows what does not fill the field
    Date found;         // the empty date: nothing found
    // The typed date is refused first, and `found` belongs to the date typed after it: 31.02.2024
    // is refused, then 3 May is found.
    bool invalid = false;
  };
  const Case cases[] = {
      {"05032016", kDay}, {"03052016", may},       {"", Date()},  // today, which has nothing
      {" ", Date()},      {"31022024", may, true},
  };
  for (const Family& family : kFamilies) {
    if (!family.nr.isDate()) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.steps) + " " + c.typed);
      open(family, "2");
      console_.type(c.typed).press(Enter);
      std::string said;
      if (c.invalid) console_.look([&] { said = cells(0, 60, 20); }).hesitate().type("03052016").press(Enter);
      step(family, 1);
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_EQ(said, c.invalid ? std::string("Ungültiges Datum"_cp850) : "");
      if (std::string_view(c.typed) == " ") {
        // The empty date is a key like any other.
        ASSERT_FALSE(area().eof());
        EXPECT_TRUE(area().get("datum").date().empty());
      } else if (c.found.empty()) {
        EXPECT_TRUE(area().eof());
        // A failed seek does not take the date back: nr keeps the one accepted from the offer.
        EXPECT_EQ(text(*rt::memvars().find("nr")), "15.03.2024");
      } else {
        ASSERT_FALSE(area().eof());
        EXPECT_EQ(text(area().get("datum")), c.found.text());
        EXPECT_EQ(text(*rt::memvars().find("nr")), c.found.text());
      }
    }
  }
}

// The leave date ends step 1 before any seek, so the area stays on record 1 and nr carries the
// date on to the frame.
TEST_F(CashAndCalendarScreens, TheLeaveDateReturnsAtOnce) {
  for (const Family& family : kFamilies) {
    if (!family.nr.isDate()) continue;
    SCOPED_TRACE(family.steps);
    open(family, "2");
    // F10 types the leave date while a date frame runs: the date field leaves with it.
    rt::console::setFunctionKey(10, "11.11.1150");
    console_.press(rt::console::key::f(10));
    step(family, 1);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(text(*rt::memvars().find("nr")), "11.11.1150");
    EXPECT_EQ(area().recNo(), 1u);
    EXPECT_FALSE(area().eof());
    // The row is compared from column 5, so a date at column 20 has 15 places before it, and the
    // appointments' at column 19 has 14.
    EXPECT_EQ(row(5), rt::padRight("Datum", family.dateColumn - 5) + "11.11.1150");
  }
}

TEST_F(CashAndCalendarScreens, TheWeekdayOfAShorterNameLeavesNothingOfTheLonger) {
  open(kFamilies[0], "2");
  console_.type("14032024").press(Enter);
  step(kFamilies[0], 1);
  EXPECT_EQ(row(5), "Datum         14.03.2024 Donnerstag");
  // The screen is not cleared between the two calls. Written over "Donnerstag" without blanking,
  // the shorter name would read "Montagstag".
  console_.type("11032024").press(Enter);
  step(kFamilies[0], 1);
  EXPECT_EQ(row(5), "Datum         11.03.2024 Montag");
}

// An appointment's text fills its sixty places inside the frame, in the mask
// and in the display, and the frame's right border stands beside it.
TEST_F(CashAndCalendarScreens, AnAppointmentsLongTextStandsWholeInsideTheFrame) {
  // In code page 850 each character is one byte, so the size is the number of screen cells; in
  // UTF-8 the umlauts and the ß would count twice.
  const std::string text("Beerdigung Großkreutz-Überlingen, Hauptfriedhof Mülheim a.R."_cp850);
  ASSERT_EQ(text.size(), 60u);
  Texts shown;
  const auto look = [&] { shown.push_back(line(6)); };
  console_.type("1").type("05032016").press(Enter).type(rt::cp850ToUtf8(text));
  // The first two looks catch the mask: the text just typed, then the same row at the question
  // after PgDn. The next two catch the display of the new record and of the fixture's.
  console_.look(look).press(PgDn).look(look).type("j");
  // The new one first: its adviser is blank.
  console_.press(rt::console::key::f(10)).type("2").type("05032016").press(Enter).look(look).type("n");
  console_.look(look).type("n").press(rt::console::key::f(10)).press(rt::console::key::Esc);
  run("PRTERM");
  EXPECT_TRUE(console_.scriptDone());
  // Four blanks and the 14 places of prompt and gap make 18, and 60 of text make 78, the whole
  // width between the borders.
  const std::string whole = "║    Text          " + rt::cp850ToUtf8(text) + "║";
  EXPECT_EQ(shown, Texts({whole, whole, whole, "║" + rt::padRight("    Text          Sarg liefern", 78) + "║"}));
}

// A refused number is blanked: "5" typed after "A1" is no 51.
TEST_F(CashAndCalendarScreens, ATextNumberIsTakenFrom10To99Only) {
  // 51 exists so that a leftover "1" behind a typed 5 would find a record instead of being
  // refused.
  append("kbtext", {{{"TXNR", "10"}}, {{"TXNR", "51"}}, {{"TXNR", "99"}}});
  const struct {
    const char* typed;
    const char* nr;              // "": asked again, then left
    const char* then = nullptr;  // typed after the refusal
  } cases[] = {{"10", "10"}, {"99", "99"}, {"09", ""},      {"5", ""},         {"1 ", ""},
               {"A1", ""},   {"!x", "!x"}, {"A1", "", "5"}, {"A1", "51", "51"}};
  const Family& family = kFamilies[3];
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.then ? std::string(" then ") + c.then : ""));
    open(family, "2");
    // open() has put 42 into nr; blank, the field holds only what the case types.
    rt::memvars().set("nr", "  ");
    std::string refused;
    console_.type(c.typed).press(Enter);
    if (c.then) console_.look([&] { refused = line(5); }).type(c.then).press(Enter);
    // A refused number leaves the step still asking, so "!" is needed to get out; without it the
    // script would end inside the step.
    if (*c.nr == 0) console_.type("!").press(Enter);
    step(family, 1);
    EXPECT_TRUE(console_.scriptDone());
    if (c.then) {
      EXPECT_EQ(refused, "     Text-Nr") << "the refused entry is gone";
    }
    if (*c.nr == 0 || *c.nr == '!') {
      EXPECT_TRUE(value("nr").starts_with("!"));
      EXPECT_EQ(area().recNo(), 1u) << "no seek";
    } else {
      EXPECT_EQ(value("nr"), c.nr);
      EXPECT_EQ(text(area().get("txnr")), c.nr);
    }
  }
}

// The print by order number groups the entries of a case by this key.
TEST_F(CashAndCalendarScreens, AnEntrysOrderNumberIsKeyedAsAtTheOrderNumberPrompts) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"5", "     5"}, {"  4711", "  4711"}, {"4711", "  4711"}, {"12ab", "12ab  "}, {"", "      "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open(kFamilies[1], "1");
    tables::Satzappend();
    // Four Enter pass the two money pairs and reach the order number. The first PgDn ends the
    // amounts, the second the text fields, and only j stores the key form: "5" becomes six places,
    // right-aligned, while "12ab" stays at the left.
    console_.hesitate().press(Enter, 4).type(c.typed).press(PgDn).press(PgDn).type("j");
    step(kFamilies[1], 2);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(area().get("auftrnr").text(), c.stored);
  }
}

TEST_F(CashAndCalendarScreens, TheTextPresetReplacesTheTextOnEveryPass) {
  append("kbtext", {{{"TXNR", "10"}, {"TX", "Blumen"}}});
  const struct {
    const char* number;
    const char* text;
  } cases[] = {{"10", "Blumen"}, {"77", ""}, {"  ", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    open(kFamilies[1], "2");
    Texts preset;
    const auto look = [&] { preset.push_back(text(area().get("tx"))); };
    // Five Enter pass four amounts and the order number. The look comes after the preset and
    // before any typing in the text field, so the second one shows that "von Hand" has been
    // replaced again.
    console_.hesitate().press(Enter, 5).type(c.number).press(Enter).look(look).type("von Hand").press(PgDn).type("n");
    console_.press(PgDn).look(look).type("wieder").press(PgDn).type("j");
    step(kFamilies[1], 2);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(preset, Texts({c.text, c.text}));
    EXPECT_EQ(text(area().get("tx")), "wieder");
    // The lookup in area 2 must not leave that area selected.
    EXPECT_EQ(rt::db::selected(), 1);
  }
}

TEST_F(CashAndCalendarScreens, EachPairOutOfStepHasItsBoxAndTheAmountsComeAgain) {
  open(kFamilies[1], "1");
  tables::Satzappend();
  Texts boxes;
  const auto look = [&] { boxes.push_back(cells(18, 50, 25)); };
  // At two to one, 100 against 100 is out of step in both pairs. Each gets its own box, income
  // first, before the amounts are read again.
  console_.type("100").press(Enter).type("100").press(Enter).type("100").press(Enter).type("100").press(PgDn);
  console_.look(look).hesitate().press(Enter).look(look).hesitate().press(Enter);
  // The second pass keeps each leading 100 and types 0 on the other side, which is then worked out
  // anew as 50.
  console_.press(Enter).type("0").press(Enter, 2).type("0").press(PgDn).press(PgDn).type("j");
  step(kFamilies[1], 2);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(boxes, Texts({"Einnahme hat", "Ausgabe hat"}));
  EXPECT_EQ(area().get("einneu").num(), 50);
  EXPECT_EQ(area().get("ausgeu").num(), 50);
}

// An amount too big for its field: its last digit is refused, and what
// stands of it is no amount, refused by PgDn as what it is; what is typed
// next replaces it, so nothing of the big one is stored.
TEST_F(CashAndCalendarScreens, AnAmountTooBigIsRefusedWholeAndNothingOfItStored) {
  open(kFamilies[1], "1");
  tables::Satzappend();
  std::string told, said;
  console_.type("1.234.567").look([&] { told = line(0); }).hesitate().press(Enter).hesitate().press(PgDn).look([&] {
    said = line(0);
  });
  console_.hesitate().type("12,50").press(PgDn).press(PgDn).type("j");
  step(kFamilies[1], 2);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("\"7\" zu \"1.234.56\": nur 5 Vorkommastellen."), std::string::npos) << told;
  EXPECT_NE(said.find("\"1.234.56\" ist keine Zahl."), std::string::npos) << said;
  EXPECT_EQ(area().get("einn").num(), 12.5);
  EXPECT_EQ(area().get("einneu").num(), 6.25);
}

TEST_F(CashAndCalendarScreens, ABalanceTypedInTheLeadingCurrencyGetsTheOther) {
  const struct {
    const char* leading;
    const char* typed;
    double dm;
    double eur;
  } cases[] = {{"D", "100", 100, 50}, {"E", "100", 200, 100}, {"D", "0", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.leading) + c.typed);
    // Set before the step runs, since the mask puts the leading currency's field first. A typed
    // 100 is thus 100 DM and 50 EUR, or 100 EUR and 200 DM.
    setCurrency(c.leading, 2);
    open(kFamilies[2], "1");
    tables::Satzappend();
    console_.type(c.typed).press(PgDn).type("j");
    step(kFamilies[2], 2);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(area().get("betrag").num(), c.dm);
    EXPECT_EQ(area().get("betrageu").num(), c.eur);
    EXPECT_FALSE(area().deleted());
  }
}

// The menu line's function whole: show and change over a day, then F10 and Esc.
TEST_F(CashAndCalendarScreens, ADaysAppointmentsAreWalkedInAdviserOrder) {
  const Date today = Date::fromYmd(2024, 3, 15);
  // Appended as C, A, B, so record order would give another result than adviser order; the
  // fixture's appointment lies on another day and must not appear.
  append("term", {{{"DATUM", today}, {"TX", "drei"}, {"BERATER", "C"}},
                  {{"DATUM", today}, {"TX", "eins"}, {"BERATER", "A"}},
                  {{"DATUM", today}, {"TX", "zwei"}, {"BERATER", "B"}}});
  Texts shown;
  console_.type("2").hesitate().press(Enter);
  for (int entry = 0; entry < 3; ++entry) console_.look([&] { shown.push_back(row(6)); }).type("n");
  console_.press(rt::console::key::f(10)).press(rt::console::key::Esc);
  run("PRTERM");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, Texts({"Text          eins", "Text          zwei", "Text          drei"}));
}

TEST_F(CashAndCalendarScreens, AfterAChangeTheWalkGoesOnOverTheSameDate) {
  // The next day's entry stands between two of the day walked, so going on by record number would
  // show "x".
  append("kbbuch", {{{"DATUM", kDay}, {"AUFTRNR", "2"}},
                    {{"DATUM", kDay + 1}, {"AUFTRNR", "x"}},
                    {{"DATUM", kDay}, {"AUFTRNR", "3"}}});
  Texts shown;
  const auto look = [&] { shown.push_back(row(8)); };
  console_.type("2").type("05032016").press(Enter);
  console_.look(look).type("n");
  console_.look(look).type("j").press(PgDn, 2).type("j");
  console_.look(look).type("n");
  console_.press(rt::console::key::f(10)).press(rt::console::key::Esc);
  run("PRBUCH");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, Texts({"Auftr-Nr", "Auftr-Nr       2", "Auftr-Nr       3"}));
  // The changed entry was stored in place: still four records, none added or deleted.
  EXPECT_EQ(visible("kbbuch", "auftrnr"), Texts({"", "2", "x", "3"}));
}

}  // namespace
}  // namespace screens
