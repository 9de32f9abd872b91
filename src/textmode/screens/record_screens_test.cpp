/*
 * Drives the record screens of six families through scripted keys and checks what the tables hold
 * and what the screen shows. Each test first queues its keys on console_, with look callbacks in
 * between, and only run plays them against a starter such as PRART. A callback therefore sees the
 * screen or work area at its place in the script, and its results can be checked only after run.
 * scriptDone then proves that the screens took every key, so a question too few or too many shows
 * up as a failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;
using rt::console::key::PgDn;
using rt::console::testing::ScriptedConsole;
using Texts = std::vector<std::string>;

// The pattern's answers, driven through each family's frame from its menu.
class RecordScreens : public testing::ScreenTest {
 protected:
  // One family: its starter, its table and key, the record a change finds,
  // the keys of one mask pass up to the question.
  struct Family {
    const char* starter;
    const char* table;
    // The work area in which the family's record is open while its frame runs; the deleted mark is
    // read there in the middle of a run.
    int area;
    const char* keyField;
    // The key as typed and, below, as the table holds it: the address key ab is stored as AB.
    const char* typed;
    const char* stored;
    // Put into the table before a change, and left out before a creation, where the key has to be
    // new.
    tables::Record existing;
    std::function<void(ScriptedConsole&)> pass;
    // After the first "j": the text screens and the last question.
    bool texts = false;
    // The key of a blank record.
    const char* blank = "";
  };

  std::vector<Family> families() {
    // For masks whose fields may stay as they are: one PgDn leads to the question. Families with
    // more to enter or a second page bring their own keys.
    const auto readThrough = [](ScriptedConsole& keys) { keys.press(PgDn); };
    return {
        {"PRART",
         "art",
         6,
         "ART_LEI",
         "1000",
         "1000",
         {{"ART_LEI", "1000"}, {"AUSG", "1"}},
         [](ScriptedConsole& keys) { keys.type("A").press(Enter).type("1").press(Enter).press(PgDn); }},
        {"PRZART", "lzu", 7, "ART_LEI", "1000", "1000", {{"ART_LEI", "1000"}, {"ANZ", 1.0}}, readThrough},
        {"PRVERS", "vers", 5, "VERSKZ", "ab", "AB", {{"VERSKZ", "AB"}, {"NAME1", "Alpha"}}, readThrough},
        {"PRSER",
         "serie",
         8,
         "ZEILE",
         "12",
         "12",
         {{"ZEILE", 12.0}},
         [](ScriptedConsole& keys) { keys.press(PgDn).press(PgDn); },
         false,
         "0"},
        {"PRTX",
         "txdat",
         8,
         "TXNAME",
         "brief",
         "brief",
         {{"TXNAME", "brief"}, {"ADRSCHL", "AB"}},
         [](ScriptedConsole& keys) { keys.type("ab").press(Enter).press(PgDn); },
         true},
        {"PRFOLG", "folge", 8, "TXNAME", "seite", "seite", {{"TXNAME", "seite"}}, readThrough, true},
    };
  }

  // The family's table holding only `rows`, beside article 1000 and address AB.
  void only(const Family& family, const std::vector<tables::Record>& rows) {
    // All six are emptied because the tests loop over many runs, and a record left by an earlier
    // one would spoil the comparison of the whole table.
    for (const char* table : {"art", "lzu", "vers", "serie", "txdat", "folge"}) empty(table);
    // The family's own table is passed over, so that it holds nothing but `rows`; the others get
    // the article or address that a receipt or a letter looks up.
    if (std::string_view(family.table) != "art") append("art", {{{"ART_LEI", "1000"}, {"AUSG", "1"}, {"BEZ", "Sarg"}}});
    if (std::string_view(family.table) != "vers") append("vers", {{{"VERSKZ", "AB"}, {"NAME1", "Alpha"}}});
    if (!rows.empty()) append(family.table, rows);
  }
};

// Plays each of the 16 answers in each of the six families, 96 runs in all, and compares the
// table's complete list of keys afterwards.
TEST_F(RecordScreens, ThePatternsAnswersInEveryFamily) {
  enum class Outcome { Stored, Abandoned, AskedAgain, DeletedUntilYes };
  struct Answer {
    const char* typed;  // empty: Enter
    bool create;
    Outcome outcome;
  };
  // Creating and changing differ only in "a": it abandons a new record, but is no answer to a
  // change and brings the question back.
  const Answer answers[] = {
      {"j", true, Outcome::Stored},           {"J", true, Outcome::Stored},
      {"a", true, Outcome::Abandoned},        {"A", true, Outcome::Abandoned},
      {"n", true, Outcome::DeletedUntilYes},  {"N", true, Outcome::DeletedUntilYes},
      {"x", true, Outcome::AskedAgain},       {"", true, Outcome::AskedAgain},
      {"j", false, Outcome::Stored},          {"J", false, Outcome::Stored},
      {"a", false, Outcome::AskedAgain},      {"A", false, Outcome::AskedAgain},
      {"n", false, Outcome::DeletedUntilYes}, {"N", false, Outcome::DeletedUntilYes},
      {"x", false, Outcome::AskedAgain},      {"", false, Outcome::AskedAgain},
  };
  for (const Family& family : families()) {
    for (const Answer& answer : answers) {
      SCOPED_TRACE(std::string(family.starter) + (answer.create ? " creating, " : " changing, ") + "answer \"" +
                   answer.typed + "\"");
      only(family, answer.create ? std::vector<tables::Record>{} : std::vector<tables::Record>{family.existing});
      // Only the letter and page families have text screens: two PgDn pass them and "j" answers
      // the last question.
      const auto textScreens = [&] {
        if (family.texts) console_.press(PgDn).press(PgDn).type("j");
      };
      const auto yes = [&] {
        console_.type("j");
        textScreens();
      };
      console_.type(answer.create ? "1" : "2").type(family.typed).press(Enter);
      // A change shows the record first and asks whether to go on.
      if (!answer.create) console_.type("j");
      family.pass(console_);
      if (*answer.typed == '\0')
        console_.press(Enter);
      else
        console_.type(answer.typed);
      bool deleted = false;
      // Queues what has to follow the answer. Where the question should return, a "j" is added, so
      // each of these runs still ends with a stored record; if the question did not return, the
      // keys would no longer fit.
      switch (answer.outcome) {
        case Outcome::Stored: textScreens(); break;
        case Outcome::Abandoned: break;
        case Outcome::AskedAgain: yes(); break;
        case Outcome::DeletedUntilYes:
          // Looks between the "n" and the second pass through the mask, the only time the record
          // is expected to be marked deleted. The "j" after that pass must bring it back, as the
          // list of keys below confirms.
          console_.look([&] { deleted = rt::db::area(family.area).deleted(); });
          family.pass(console_);
          yes();
          break;
      }
      leave();
      run(family.starter);
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_EQ(deleted, answer.outcome == Outcome::DeletedUntilYes);
      // An abandoned creation leaves its appended record behind, deleted and with a blank key: "*"
      // in most families, but "0*" for PRSER, whose key is a number.
      const std::string key = answer.outcome == Outcome::Abandoned ? std::string(family.blank) + "*" : family.stored;
      EXPECT_EQ(records(family.table, family.keyField), Texts{key});
    }
  }
}

// Keys in show and change: found, not found (the frame's message), refused
// with its reason and asked again, or asked again without a message; row 7
// tells which.
TEST_F(RecordScreens, KeysAreSoughtInTheFormOfTheirIndex) {
  // The records sit at the upper ends: 999999 for articles and 9999 for lines have to be found
  // like any other key.
  append("art", {{{"ART_LEI", "1000"}, {"AUSG", "1"}}, {{"ART_LEI", "999999"}, {"AUSG", "1"}}});
  append("serie", {{{"ZEILE", 12.0}, {"B1", "Zwoelf"}}, {{"ZEILE", 9999.0}, {"B1", "Letzte"}}});
  append("vers", {{{"VERSKZ", "AB"}, {"NAME1", "Alpha"}}});
  struct Case {
    const char* starter;
    const char* typed;
    const char* row7;  // empty: asked again
  };
  const char* article = "Rech-Gruppe    1";
  const char* noArticle = "Artikel-/Leistungs-Nr nicht vorhanden !!!";
  const char* noLine = "Zeilen-Nr nicht vorhanden !!!";
  const std::string_view noNumber = "Die Artikel-Nr. 1000a ist keine ganze Zahl.";
  // Blanks and zeros before a number make no difference, so " 1000" and "001000" both find 1000.
  // For articles 999 is asked again without a message while 1001 is sought and reported missing.
  // The key h10 is asked again as an article, but sought as an ordinary address key.
  const Case cases[] = {
      {"PRART", "999", ""},
      {"PRART", "1000", article},
      {"PRART", " 1000", article},
      {"PRART", "999999", article},
      {"PRART", "h10", ""},
      {"PRART", "-5", ""},
      {"PRART", "ab", ""},
      {"PRART", "001000", article},
      {"PRART", "1000a", noNumber.data()},
      {"PRART", "1001", noArticle},
      {"PRSER", "12", "Bezeichnung    Zwoelf"},
      {"PRSER", "  12", "Bezeichnung    Zwoelf"},
      {"PRSER", "0012", "Bezeichnung    Zwoelf"},
      {"PRSER", "9999", "Bezeichnung    Letzte"},
      {"PRSER", "13", noLine},
      {"PRSER", "0", ""},
      {"PRSER", "x", ""},
      {"PRVERS", "ab", "Name           Alpha"},
      {"PRVERS", "AB", "Name           Alpha"},
      {"PRVERS", "h10", "Adress-Kennz. nicht vorhanden !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.starter) + " \"" + c.typed + "\"");
    std::string row7;
    // Row 7 is read before any further key, since the next one may clear it.
    console_.type("2").type(c.typed).press(Enter).look([&] { row7 = row(7); });
    const std::string_view shown(c.row7);
    // What comes next depends on the outcome: a "not found" message waits for Enter, and a record
    // found asks a question, answered here with "n". A refused key or one asked again stands in
    // its field already and needs no key before leaving.
    if (shown.ends_with("!!!"))
      console_.hesitate().press(Enter);
    else if (!shown.empty() && shown != noNumber)
      console_.type("n");
    leave();
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(row7, c.row7);
  }
}

// However it is typed, a number that exists is not created twice, one with
// a letter after its digits is refused, and one created with a leading blank
// is found as typed from the left.
TEST_F(RecordScreens, AnArticleNumberIsStoredAndSoughtInOneForm) {
  // The table begins with 1020 alone, so the four spellings below must all meet this one record.
  append("art", {{{"ART_LEI", "1020"}, {"AUSG", "1"}}});
  Texts rows;
  // Collects row 7 over both runs, in the order of the looks: four duplicates, one refusal, one
  // record found.
  const auto look = [&] { rows.push_back(row(7)); };
  console_.type("1");
  for (const char* typed : {" 1020", "1020.", "01020", "1020,0"})
    console_.type(typed).press(Enter).look(look).hesitate().press(Enter);
  // No Enter follows the refusal, unlike the duplicates: the key is simply typed anew.
  console_.type("1020x").press(Enter).look(look);
  console_.hesitate().type(" 1030").press(Enter).type("A").press(Enter).type("1").press(Enter).press(PgDn).type("j");
  leave();
  console_.type("2").type("1030").press(Enter).look(look).type("n");
  leave();
  // Two runs, because the script leaves the menu twice: the first creates, the second seeks the
  // article the first one stored.
  run("PRART");
  run("PRART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows, Texts({"Artikel-/Leistungs-Nr bereits vorhanden !!!", "Artikel-/Leistungs-Nr bereits vorhanden !!!",
                         "Artikel-/Leistungs-Nr bereits vorhanden !!!", "Artikel-/Leistungs-Nr bereits vorhanden !!!",
                         "Die Artikel-Nr. 1020x ist keine ganze Zahl.", "Rech-Gruppe    1"}));
  // Only one record has been added, and its leading blank is gone.
  EXPECT_EQ(column("art", "ART_LEI"), Texts({"1020", "1030"}));
}

// The VAT key says beside its field what its values stand for, at the
// installation's rates.
TEST_F(RecordScreens, TheVatKeyNamesWhatItsValuesStandFor) {
  std::string hint;
  console_.type("1").type("1030").press(Enter).type("A").press(Enter).type("1").press(Enter);
  // Looked at while the mask is open, before PgDn moves on to the question.
  console_.look([&] { hint = line(13); }).press(PgDn).type("j");
  leave();
  run("PRART");
  EXPECT_TRUE(console_.scriptDone());
  // Compares to the very end of the line, with the 31 blanks and the frame's border, so a hint
  // that is too long or pushes the border aside fails as well.
  EXPECT_EQ(hint.substr(hint.find("MWST")), "MWST-Schlüssel    <--- 2 für 7% / 3 für 19%" + std::string(31, ' ') + "║")
      << "inside the frame";
}

// Thirteen matches a page; the article pages are cleared, the address pages
// written over.
TEST_F(RecordScreens, SearchesListTheirMatchesPageByPage) {
  // An article of another group, which the search for "s" has to leave out and the search without
  // a group has to list first.
  std::vector<tables::Record> articles = {{{"ART_LEI", "1000"}, {"KENNZ", "K"}, {"BEZ", "Kein Treffer"}}};
  // A first name line that fills its places still stands a blank before the second.
  std::vector<tables::Record> addresses = {
      {{"VERSKZ", "X"}, {"NAME1", "alpha klein Bestattungen OHG"}, {"NAME2", "Annahme"}}};
  // Fourteen matches are one more than a page holds, so the second page has a single line. The
  // loop makes articles 1001 to 1014 and addresses A11 to A24.
  for (int match = 1; match <= 14; ++match) {
    const std::string number = std::to_string(1000 + match);
    articles.push_back({{"ART_LEI", number}, {"KENNZ", "S"}, {"BEZ", "Sarg " + number}});
    addresses.push_back({{"VERSKZ", "A" + std::to_string(10 + match)}, {"NAME1", "Alpha " + number}});
  }
  append("art", articles);
  append("vers", addresses);
  struct Case {
    const char* starter;
    const char* typed;         // at the search's question
    // Row 9 is the first line of a page, row 10 the second and row 21 the thirteenth and last.
    std::vector<Texts> pages;  // rows 9, 10 and 21 at each pause, and when the key is asked again
  };
  const Texts none = {"", "", ""};
  // The second pages show the difference: after article 1014 the other rows are empty, while under
  // address A24 the lines of A12 and A23 still stand from the page before. "Alpha" and "alpha"
  // find different addresses, so capitals count in a name; the group letter s finds S.
  const Case cases[] = {
      {"PRART", "s", {{"1001    Sarg 1001", "1002    Sarg 1002", "1013    Sarg 1013"}, {"1014    Sarg 1014", "", ""}}},
      {"PRART",
       "",
       {{"1000    Kein Treffer", "1001    Sarg 1001", "1012    Sarg 1012"},
        {"1013    Sarg 1013", "1014    Sarg 1014", ""}}},
      {"PRART", "x", {none}},
      {"PRVERS",
       "Alpha",
       {{"A11    Alpha 1001", "A12    Alpha 1002", "A23    Alpha 1013"},
        {"A24    Alpha 1014", "A12    Alpha 1002", "A23    Alpha 1013"}}},
      {"PRVERS", "alpha", {{"X      alpha klein Bestattungen OHG Annahme", "", ""}}},
      // Every address, the installation's empty one among them.
      {"PRVERS",
       "",
       {{"A11    Alpha 1001", "A12    Alpha 1002", "A23    Alpha 1013"},
        {"A24    Alpha 1014", std::string("LEER   ***gelöscht***               ***gelöscht***"_cp850),
         "A23    Alpha 1013"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.starter) + " \"" + c.typed + "\"");
    std::vector<Texts> pages;
    const auto page = [&] { pages.push_back({row(9), row(10), row(21)}); };
    console_.type("2").type("h").press(Enter);
    // A letter answers the article group's lone one-place field at once.
    console_.type(c.typed);
    if (std::string_view(c.starter) != "PRART" || *c.typed == '\0') console_.press(Enter);
    // Every page but the last ends in a pause that Enter passes. The look after the loop takes the
    // last page, when the key is being asked again; a search with one page has no pause at all.
    for (std::size_t pause = 1; pause < c.pages.size(); ++pause) console_.look(page).hesitate().press(Enter);
    console_.look(page);
    leave();
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(pages, c.pages);
  }
}

// An impossible date is named and stays in its field until it is put right.
TEST_F(RecordScreens, DateFieldsTakeNoImpossibleDate) {
  append("art", {{{"ART_LEI", "1000"}, {"AUSG", "1"}}});
  append("vers", {{{"VERSKZ", "AB"}, {"NAME1", "Alpha"}}});
  struct Case {
    // The keys that lead to the family's date field, and below those that take the mask from there
    // to its stored record.
    const char* starter;
    std::function<void()> toTheDate;
    std::function<void()> after;
    const char* table;
    const char* field;
  };
  const Case cases[] = {
      {"PRZART", [&] { console_.type("1").type("1000").press(Enter); },
       [&] { console_.type("5").press(Enter).press(PgDn).type("j"); }, "lzu", "DATUM"},
      {"PRART", [&] { console_.type("1").type("2000").press(Enter).type("s").press(Enter).type("1").press(Enter, 14); },
       [&] { console_.press(PgDn).type("j"); }, "art", "LEING"},
      {"PRTX", [&] { console_.type("1").type("brief").press(Enter).type("ab").press(Enter).press(Enter, 4); },
       [&] { console_.press(PgDn).type("j").press(PgDn).press(PgDn).type("j"); }, "txdat", "DATUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starter);
    bool named = false;
    c.toTheDate();
    // There is no 31 February. The whole screen is searched, so the test does not depend on the
    // row in which the message appears.
    console_.type("31022016").press(Enter).look([&] {
      for (const std::string& text : rt::console::testing::screenLines(console_.console().screen()))
        named = named || text.find("Ungültiges Datum") != std::string::npos;
    });
    // The right date is typed without any key to go back, which works only if the cursor has
    // stayed in the field.
    console_.hesitate().type("01012016").press(Enter);
    c.after();
    leave();
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(named);
    // The record just created is the table's last. The date typed as day, month and year comes
    // back as year, month and day.
    EXPECT_EQ(column(c.table, c.field).back(), "20160101");
  }
}

}  // namespace
}  // namespace screens
