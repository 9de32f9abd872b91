/*
 * Plays scripted keys through the frames PRTX and PRFOLG and checks the tables, screen cells and
 * printed sheets that result. A script is queued first, with leave() as its end, and run() then
 * plays it; scriptDone() proves that the frame asked for as much input as was queued. A look()
 * callback runs at its place in the script, which is how a test sees a record or a message that is
 * gone or changed when the run ends. Most tests repeat one script for both frames through
 * families().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

// Stored letters and follow-up pages through their frames; address AB and
// case 123456 to write to.
class TextScreens : public testing::ScreenTest {
 protected:
  // Keys "1" and "99999" belong to short addresses with a first name line only, so the other lines
  // are expected empty.
  TextScreens() {
    append("vers", {{{"VERSKZ", "AB"},
                     {"NAME1", "Alpha"},
                     {"NAME2", "Versicherung"},
                     {"STRASSE", "Weg 1"},
                     {"PLZ_ORT", "12345 Quellbrunn"}},
                    {{"VERSKZ", "1"}, {"NAME1", "Eins"}},
                    {{"VERSKZ", "99999"}, {"NAME1", "Neunen"}}});
    // The higher case number is appended first, so a print in order of number differs from one in
    // order of the table. Case 4711 has a name alone, which shows how missing parts are joined.
    append("best", {{{"AUFTRNR", 123456.0},
                     {"ANSP_ANR", "Herrn"},
                     {"ANSP_VNAME", "Karl"},
                     {"ANSP_NAME", "Schulz"},
                     {"ANSP_STR", "Ring 2"},
                     {"ANSP_ORT", "54321 Tal"}},
                    {{"AUFTRNR", 4711.0}, {"ANSP_NAME", "Vogt"}}});
  }

  // What differs between the two frames, so that one test body serves both: the starter to run,
  // the table to check and the keys of the first screen.
  struct Family {
    const char* starter;
    const char* table;
    // The first screen up to its question.
    std::function<void()> first;
  };
  std::vector<Family> families() {
    // PRTX asks for an addressee before its first screen is done, here address AB; PRFOLG needs no
    // more than PgDn.
    return {{"PRTX", "txdat", [this] { console_.type("ab").press(Enter).press(PgDn); }},
            {"PRFOLG", "folge", [this] { console_.press(PgDn); }}};
  }
  // Sheets printed so far: each ends with a form feed.
  std::size_t sheets() const {
    // The count runs over all that the printer got since the test began, so tests that print in
    // several rounds subtract what was there before.
    const std::string bytes = printer_->lineBytes();
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\f'));
  }
  // Reads the record the running frame stands on, so it belongs inside a look() callback.
  static std::string field(const char* name) {
    return rt::trim(rt::db::area(tables::kStoredTextArea).get(name).text());
  }
};

TEST_F(TextScreens, TheLastQuestionTakesLowerCaseOnlyAndDPrintsBeforeStoring) {
  struct Case {
    const char* answers;  // at the last question, one a read
    const char* copies;   // typed at "Wie oft drucken ?"; empty: no print
    std::size_t sheets;
    bool deletedMeanwhile;  // "n": deleted, and the first screen again
  };
  // A letter that is not taken leaves the question standing: "Jj" is stored by its second letter,
  // and so is "xj". After "d" no "j" follows, as printing leads on to storing by itself, even with
  // 0 copies.
  const Case cases[] = {
      {"Jj", "", 0, false}, {"Nj", "", 0, false}, {"Dj", "", 0, false}, {"xj", "", 0, false},
      {"d", "1", 1, false}, {"d", "0", 0, false}, {"n", "", 0, true},
  };
  for (const Family& family : families()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.starter) + " " + c.answers + " " + c.copies);
      empty(family.table);
      const std::size_t before = sheets();
      // Stays false where no look() is queued, which is what the cases without "n" expect.
      bool deleted = false;
      console_.type("1").type("neu").press(Enter);
      family.first();
      console_.type("j").press(PgDn).press(PgDn);
      // One type() for each letter, as each answers a read of its own.
      for (const char answer : std::string_view(c.answers)) console_.type(std::string(1, answer));
      if (*c.copies != '\0') console_.type(c.copies).press(Enter);
      if (c.deletedMeanwhile) {
        // Runs right after the "n", while the record still carries its deletion mark; by the end
        // of the run the mark is gone again.
        console_.look([&] { deleted = rt::db::area(tables::kStoredTextArea).deleted(); });
        family.first();
        // After "n" the whole text is gone through once more, and this time the last question gets
        // its "j".
        console_.type("j").press(PgDn).press(PgDn).type("j");
      }
      leave();
      run(family.starter);
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_EQ(deleted, c.deletedMeanwhile);
      // A deleted record would be listed with a "*" behind its name, so the plain name shows that
      // storing lifted the mark.
      EXPECT_EQ(records(family.table, "TXNAME"), Texts{"neu"});
      EXPECT_EQ(sheets() - before, c.sheets);
    }
  }
}

// "Abbrechen" at the printer's question must not take "a" from the next new text.
TEST_F(TextScreens, AnAbandonedPrintLeavesTheFunctionAsItWas) {
  // With the port not ready, "d" leads to the printer's question instead of a sheet.
  printer_->setPortReady(false);
  for (const Family& family : families()) {
    SCOPED_TRACE(family.starter);
    console_.type("1").type("erst").press(Enter);
    family.first();
    console_.type("j").press(PgDn).press(PgDn).type("d").hesitate().press(Enter).hesitate().type("A");
    // No function is chosen anew here: the next name is typed straight after the abandoned print,
    // as a further new text.
    console_.type("zweit").press(Enter);
    family.first();
    // Taken only while the function is still the one for new texts; the question for a changed one
    // does not offer "a".
    console_.type("a");
    leave();
    run(family.starter);
    EXPECT_TRUE(console_.scriptDone());
    // The first text is stored although its print was abandoned. The second is left as a deleted
    // record without a name, hence the lone "*".
    EXPECT_EQ(records(family.table, "TXNAME"), Texts({"erst", "*"}));
    EXPECT_TRUE(printer_->jobs().empty());
  }
}

TEST_F(TextScreens, TheQuestionOfTheDisplayPrintsOnlyWhileChanging) {
  struct Case {
    const char* function;
    const char* answers;
    std::size_t sheets;
    const char* after;  // the record's mark
  };
  // While changing, "d" prints two sheets and leaves the record alone. While deleting, "d" is
  // passed over and the next letter decides: "dn" keeps the record, "dj" marks it. An "x" is
  // passed over in either case.
  const Case cases[] = {{"2", "d", 2, "alt"}, {"L", "dn", 0, "alt"}, {"L", "dj", 0, "alt*"}, {"2", "xn", 0, "alt"}};
  for (const Family& family : families()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.starter) + " " + c.function + " " + c.answers);
      empty(family.table);
      append(family.table, {{{"TXNAME", "alt"}, {"Z1", "Erste Zeile"}}});
      const std::size_t before = sheets();
      console_.type(c.function).type("alt").press(Enter);
      for (const char answer : std::string_view(c.answers)) console_.type(std::string(1, answer));
      // Only a case that prints has one more Enter to give.
      if (c.sheets > 0) console_.hesitate().press(Enter);
      leave();
      run(family.starter);
      EXPECT_TRUE(console_.scriptDone());
      EXPECT_EQ(records(family.table, "TXNAME"), Texts{c.after});
      EXPECT_EQ(sheets() - before, c.sheets);
    }
  }
}

// The key typed is sought as an address, a case or a serial letter, and the record's five address
// lines show which was found.
TEST_F(TextScreens, TheAddresseeKeyIsACaseOrAnAddress) {
  struct Case {
    const char* typed;
    bool again;           // asked again, then AB typed
    const char* message;  // at row 6, column 40, before the pause
    Texts lines;          // adrschl, n1, n2, str, ort
  };
  const Texts ab = {"AB", "Alpha", "Versicherung", "Weg 1", "12345 Quellbrunn"};
  // Small letters find their address and are stored as capitals. Six nines find the address kept
  // under five, yet are stored as typed. "4711ab" is not cut down to case 4711, and an empty key
  // is asked again without a message.
  const Case cases[] = {
      {"1", false, "", {"1", "Eins", "", "", ""}},
      {"999999", false, "", {"999999", "Neunen", "", "", ""}},
      {"123456", false, "", {"123456", "Herrn", "Karl Schulz", "Ring 2", "54321 Tal"}},
      {"ab", false, "", ab},
      // A case number finds its case however it is aligned in the field.
      {"4711", false, "", {"4711", "", "Vogt", "", ""}},
      {" 4711", false, "", {"4711", "", "Vogt", "", ""}},
      {"4712", true, "Auftrags-Nr nicht vorhanden", ab},
      {"4711ab", true, "Auftrags-Nr nicht vorhanden", ab},
      {"zz", true, "Adress-Kennzeichen nicht vorhanden", ab},
      {"", true, "", ab},
      {"serie1", false, "", {"SERIE1", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string message;
    Texts lines;
    console_.type("1").type("brief").press(Enter).type(c.typed).press(Enter);
    if (*c.message != '\0') console_.look([&] { message = cells(6, 40, 39); }).hesitate().press(Enter);
    // Over the whole field, which keeps an entry asked again.
    if (c.again) console_.type("ab    ").press(Enter);
    std::string left;
    // Read after the first screen is filled and before its question is answered, as the "a" that
    // follows abandons the text.
    console_.press(PgDn).look([&] {
      for (const char* name : {"adrschl", "n1", "n2", "str", "ort"}) lines.push_back(field(name));
      left = cells(6, 40, 39);
    });
    console_.type("a");
    leave();
    run("PRTX");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(message, c.message);
    // Row 6 is looked at again once a key was found: the message of the refused one must be gone
    // by then.
    EXPECT_EQ(left, "") << "no message of a key not found once one is";
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(TextScreens, ALetterChangedTakesItsAddressAgainAndKeepsItsText) {
  append("txdat", {{{"TXNAME", "Brief"},
                    {"ADRSCHL", "AB"},
                    {"N1", "von Hand"},
                    {"DATUM", rt::Date::fromYmd(2016, 3, 5)},
                    {"BETRZ", "Betreff"},
                    {"Z1", "Sehr geehrte"},
                    {"Z33", "Ende"}}});
  // Apart from the name and the answers nothing is typed, so the values checked below come from
  // the record itself or from address AB.
  console_.type("2").type("Brief").press(Enter).type("j").hesitate().press(Enter).press(PgDn).type("j");
  console_.press(PgDn).press(PgDn).type("j");
  leave();
  run("PRTX");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(records("txdat", "TXNAME"), Texts{"Brief"});
  // The line written by hand gives way to the address's name, because the stored key AB is looked
  // up again.
  EXPECT_EQ(column("txdat", "N1"), Texts{"Alpha"});
  EXPECT_EQ(column("txdat", "DATUM"), Texts{"20160305"});
  EXPECT_EQ(column("txdat", "BETRZ"), Texts{"Betreff"});
  EXPECT_EQ(column("txdat", "Z1"), Texts{"Sehr geehrte"});
  EXPECT_EQ(column("txdat", "Z33"), Texts{"Ende"});
}

// A serial letter is written at the screen with its range of cases in the two
// name lines, printed to each case of the range, and keeps its range when changed.
TEST_F(TextScreens, ASerialLetterIsWrittenPrintedAndChanged) {
  // The two case numbers go into the name lines, lowest first, and the lower one is typed with
  // blanks before it to fill six places.
  console_.type("1").type("rund").press(Enter).type("serie1").press(Enter);
  console_.type("  4711").press(Enter).type("123456").press(PgDn).type("j");
  console_.press(PgDn).press(PgDn).type("d").type("1").press(Enter);
  leave();
  run("PRTX");
  EXPECT_TRUE(console_.scriptDone());
  // One copy for each of the two cases in the range from 4711 to 123456.
  EXPECT_EQ(sheets(), 2u);
  const std::string printed = printer_->lineBytes();
  // The sheets follow the case numbers, not the order in which the fixture appended the cases:
  // Vogt has 4711, Karl Schulz 123456.
  EXPECT_LT(printed.find("Vogt"), printed.find("Karl Schulz"));

  // Changed in a second run without typing the range again; the columns below must still hold it.
  console_.type("2").type("rund").press(Enter).type("j").hesitate().press(Enter).press(PgDn).type("j");
  console_.press(PgDn).press(PgDn).type("j");
  leave();
  run("PRTX");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(column("txdat", "ADRSCHL"), Texts{"SERIE1"});
  EXPECT_EQ(column("txdat", "N1"), Texts{"4711"});
  EXPECT_EQ(column("txdat", "N2"), Texts{"123456"});
}

// The name is written as typed, six characters, blanks and small letters included.
TEST_F(TextScreens, TheNameIsStoredAsTyped) {
  for (const Family& family : families()) {
    SCOPED_TRACE(family.starter);
    console_.type("1").type(" a b").press(Enter);
    family.first();
    console_.type("j").press(PgDn).press(PgDn).type("j");
    leave();
    run(family.starter);
    EXPECT_TRUE(console_.scriptDone());
    // The table is opened apart from the frame to compare the field's raw text: four characters
    // were typed, and two blanks fill it to six.
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use("C:\\QIRA\\" + std::string(family.table)));
    EXPECT_EQ(area.get("txname").text(), " a b  ");
    area.close();
  }
}

// Typing "h" for the name lists the names. The first page runs from row 10 to 21, which is 12
// names, and a further one from row 9 to 21, which is 13.
TEST_F(TextScreens, TheNameListFillsTwelveRowsFirstAndThirteenAfter) {
  struct Case {
    int names;
    Texts firstPage;  // rows 9, 10 and 21 at each pause, which writes below the last name
    Texts secondPage;
  };
  // Twelve names fill the first page and pause once. The thirteenth opens a second page in row 9,
  // with the pause's "Weiter" below it in row 10 and row 21 cleared. An empty table still pauses
  // once.
  const Case cases[] = {
      {12, {"", "n01", "n12"}, {}},
      {13, {"", "n01", "n12"}, {"n13", "Weiter", ""}},
      {0, {"", "", ""}, {}},
  };
  for (const Family& family : families()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.starter) + " " + std::to_string(c.names));
      empty(family.table);
      std::vector<tables::Record> rows;
      // Numbers below 10 get a leading zero, so that n02 comes before n10 in text order as well.
      for (int name = 1; name <= c.names; ++name)
        rows.push_back({{"TXNAME", "n" + std::string(name < 10 ? "0" : "") + std::to_string(name)}});
      if (!rows.empty()) append(family.table, rows);
      std::vector<Texts> pages;
      const auto page = [&] { pages.push_back({cells(9, 5, 6), cells(10, 5, 6), cells(21, 5, 6)}); };
      // look() stands before the Enter that ends the pause, so the page is caught while it is
      // still on the screen.
      console_.type("2").type("h").press(Enter).look(page).press(Enter);
      if (!c.secondPage.empty()) console_.look(page).press(Enter);
      // "h1" is a name like any other.
      std::string notFound;
      // Only "h" alone calls the list; "h1" is sought and reported missing.
      console_.type("h1").press(Enter).look([&] { notFound = cells(7, 5, 40); }).hesitate().press(Enter);
      leave();
      run(family.starter);
      EXPECT_TRUE(console_.scriptDone());
      std::vector<Texts> expected = {c.firstPage};
      if (!c.secondPage.empty()) expected.push_back(c.secondPage);
      EXPECT_EQ(pages, expected);
      EXPECT_EQ(notFound, "Text-Name nicht vorhanden !!!");
    }
  }
}

}  // namespace
}  // namespace screens
