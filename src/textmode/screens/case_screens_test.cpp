/*
 * Plays scripted keys against the case screens and checks the stored record, the shared variables
 * and the screen rows. The keys are queued first, together with look() callbacks that copy the
 * screen at that point of the script; the screen function then runs through them, and scriptDone()
 * tells whether all were used up. The fixture provides a case and a contract under the same
 * number, and its helpers open the tables and set the variables the screens read. Tests that loop
 * over a table of cases close the work areas after each round, so values of the current record
 * have to be checked before that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using namespace rt::literals;
using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

class CaseScreens : public testing::ScreenTest {
 protected:
  CaseScreens() {
    // The same number in both tables with different names: the key form, blanks or zeros in front,
    // depends on which table is open.
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}, {"VORNAME", "Karl"}}});
    append("vbest", {{{"AUFTRNR", 4711.0}, {"NAME", "Vogt"}}});
  }

  void start(const char* funk, bool preNeed = false) {
    openCases(preNeed);
    rt::memvars().set("nr", "      ");
    rt::memvars().set("funk", funk);
    // UPBEST2 takes a leading 9 here as the sign of a contract, which decides the text and the
    // mark of the stored change.
    rt::memvars().set("unr", preNeed ? "9.1  " : "1.1  ");
  }
  // A new blank record under the key, as the frame appends it: deleted until stored.
  void create(const char* key, bool preNeed = false) {
    start("1", preNeed);
    // Set after start(), which blanks it; UPBEST2 takes the number it stores from here.
    rt::memvars().set("nr", key);
    tables::Satzappend(true);
  }
  // Reads the current record of area 1, so it has to be called before closeAll().
  static std::string stored(std::string_view field) { return rt::trim(rt::db::area(1).get(field).text()); }
};

TEST_F(CaseScreens, KeyEntryAsksUntilANumberAndSeeksItInTheKeyFormOfTheTable) {
  struct Case {
    const char* typed;
    bool preNeed;
    const char* nr;  // "!": asked again, then left
    bool found;
  };
  // A case is sought as "  4711" and a contract as "004711", however the number was typed. "12ab"
  // counts as 12, while 0, a negative number and plain letters are asked again.
  const Case cases[] = {
      {"!x", false, "!x    ", false},    {"h10", false, "!", false},        {"h", false, "!", false},
      {"hx", false, "!", false},         {"0", false, "!", false},          {"-5", false, "!", false},
      {"ab", false, "!", false},         {"12ab", false, "    12", false},  {"4711", false, "  4711", true},
      {"  4711", false, "  4711", true}, {"004711", false, "  4711", true}, {"4711", true, "004711", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.preNeed ? " pre-need" : ""));
    start("2", c.preNeed);
    console_.type(c.typed).press(Enter);
    // A lone "h" needs one more key, Esc, before the number can be typed again.
    if (std::string_view(c.typed) == "h") console_.press(Esc);
    if (std::string_view(c.nr) == "!") console_.type("!").press(Enter);
    UPBEST1();
    EXPECT_TRUE(console_.scriptDone());
    // An entry with "!" makes UPBEST1 return before it seeks, so the position in the table says
    // nothing and just the variable is compared.
    if (std::string_view(c.nr).starts_with("!")) {
      EXPECT_TRUE(value("nr").starts_with(c.nr));
    } else {
      EXPECT_EQ(value("nr"), c.nr);
      // A seek that finds nothing leaves the area at its end.
      EXPECT_EQ(!rt::db::area(1).eof(), c.found);
    }
    rt::db::closeAll();
  }
}

TEST_F(CaseScreens, CreatingAnExistingNumberTypedFromTheLeftIsRefused) {
  std::string shown;
  console_.type("1").type("4711").press(Enter);
  // Runs during run(), not here, so the text is compared afterwards.
  console_.look([&] { shown = row(7); });
  console_.hesitate().press(Enter).type("!").press(Enter).press(Esc);
  run("PRBEST");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, "Auftrags-Nr bereits vorhanden !!!");
  // Still a single 4711: the refused entry has appended no second record.
  EXPECT_EQ(column("best", "AUFTRNR"), Texts({"4711"}));
}

// The number is asked inside the frame, which names the screen and its
// function, before the first case and after a case's pages too; a lookup's
// list goes once a number is typed, so that the frame's message stands alone
// inside the whole border.
TEST_F(CaseScreens, TheNumberIsAskedInTheFrameAndItsMessageStandsAloneThere) {
  const struct {
    const char* starter;
    const char* function;
    const char* number;
    const char* head;
    const char* name;
  } cases[] = {
      {"PRBEST", "1", "1.1.1", "Bestattungs-Daten", "Anlegen"},
      {"PRBEST", "2", "1.1.2", "Bestattungs-Daten", "Anzeigen/Ändern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.starter) + " " + c.function);
    std::vector<Texts> seen;
    // Copies all 25 rows, since the checks below compare the border and the blank rows as well as
    // the message.
    const auto look = [&] {
      Texts rows;
      for (int r = 0; r < 25; ++r) rows.push_back(line(r));
      seen.push_back(rows);
    };
    const bool creating = std::string_view(c.function) == "1";
    // The first two pictures: the empty question, and the list that "h10" brings up.
    console_.type(c.function).look(look).type("h10").press(Enter).look(look);
    if (creating) {
      // 4711 is there: the frame's message, and the number is asked again.
      console_.type("4711").press(Enter).look(look).hesitate().press(Enter).look(look);
    } else {
      // 999 is not; 4711 shows its pages, answered "n", and the number is asked again.
      console_.type("999").press(Enter).look(look).hesitate().press(Enter);
      // The case is found, its pages are passed with Enter and "n", and the fourth picture shows
      // the question back in the frame.
      console_.type("4711").press(Enter).press(Enter).type("n").look(look);
    }
    console_.type("!").press(Enter).press(Esc);
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    // An assertion that ends the test, because the pictures are indexed below.
    ASSERT_EQ(seen.size(), 4u);
    for (const Texts& rows : seen) {
      EXPECT_TRUE(rows[2].starts_with(std::string("║ ") + c.number + "  " + c.head)) << rows[2];
      EXPECT_TRUE(rows[3].starts_with(std::string("║        ") + c.name)) << rows[3];
      for (int r = 5; r < 24; ++r) {
        EXPECT_TRUE(rows[r].starts_with("║")) << r << ": " << rows[r];
        EXPECT_TRUE(rows[r].ends_with("║")) << r << ": " << rows[r];
      }
      EXPECT_TRUE(rows[5].starts_with("║    Auftr-Nr")) << rows[5];
    }
    EXPECT_NE(seen[1][7].find("  4711  "), std::string::npos) << "the list of the highest numbers";
    const std::string message = std::string("Auftrags-Nr ") + (creating ? "bereits" : "nicht") + " vorhanden !!!";
    // The whole row is compared, 78 columns between two border characters, so a remnant of the
    // list behind the message would show.
    EXPECT_EQ(seen[2][7], "║" + rt::padRight("    " + message, 78) + "║");
    for (int r = 6; r < 24; ++r) {
      // Row 7 holds the message and row 8 is not judged. The others were covered by the list and
      // are blank because UPBEST1 clears the body once a number is typed.
      if (r != 7 && r != 8) {
        EXPECT_EQ(seen[2][r], "║" + std::string(78, ' ') + "║") << r;
      }
    }
  }
}

TEST_F(CaseScreens, CreateStoresOnJAndRecordsTheCaseUnderItsNumber) {
  struct Case {
    const char* name;
    std::function<void()> keys;
    bool stored;
    // The two names show which defaults were copied: the deceased's name to the spouse, and from
    // there to the orderer unless the spouse has died.
    const char* eh_name;
    const char* ansp_name;
    bool preNeed = false;
  };
  const auto jj = [this] {
    firstPage(true);
    console_.type("j");
    secondPage();
    console_.type("j");
  };
  // Six Enters pass from the spouse's name to the date of death; a date there keeps the orderer
  // blank. After an "n", a blank answer leaves the defaults off, so the X typed over "Lang" gives
  // "Xang" for the spouse while the orderer keeps "Lang" from the first pass. A "j" turns them on
  // again, and "Xang" is copied to the orderer too.
  const Case cases[] = {
      {"j j", jj, true, "Lang", "Lang"},
      {"j j, a contract", jj, true, "Lang", "Lang", true},
      {"spouse died",
       [this] {
         firstPage(true);
         console_.type("j").hesitate().press(Enter, 6).type("01012020").press(PgDn).press(PgDn).press(Enter).type("j");
       },
       true, "Lang", ""},
      {"n, then blank, then j",
       [this] {
         firstPage(true);
         console_.type("j");
         secondPage();
         console_.type("n");
         firstPage(false);
         console_.press(Enter).type("X").press(PgDn).press(PgDn).press(Enter).type("j");
       },
       true, "Xang", "Lang"},
      {"n, then j, then j",
       [this] {
         firstPage(true);
         console_.type("j");
         secondPage();
         console_.type("n");
         firstPage(false);
         console_.type("j").type("X").press(PgDn).press(PgDn).press(Enter).type("j");
       },
       true, "Xang", "Xang"},
      {"a first",
       [this] {
         firstPage(true);
         console_.type("a");
       },
       false, "", ""},
  };
  int number = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A number of its own for each round, 5001 onwards, tells its tracking records from those of
    // earlier rounds.
    ++number;
    int questionnaires = 0;
    // Stands in for the questionnaire. UPBEST2 has to call it once for a new record, however often
    // the pages are gone through again.
    fake("Radio", [&](std::vector<Value>&) {
      ++questionnaires;
      rt::db::current().put("sonst1", "Radio");
      return Value();
    });
    // Blanks in front for a case, "  5001", and zeros for a contract, "005002": the key forms of
    // the two tables.
    const std::string key = c.preNeed ? "00" + std::to_string(number) : "  " + std::to_string(number);
    create(key.c_str(), c.preNeed);
    // The source of the defaults, put in directly so that the keys need not type it.
    rt::db::area(1).put("name", "Lang");
    c.keys();
    UPBEST2();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(questionnaires, 1);
    rt::db::WorkArea& cases = rt::db::area(1);
    // The record is appended as deleted and recalled only in the final store, so an abandoned one
    // stays deleted and keeps the number 0.
    EXPECT_EQ(cases.deleted(), !c.stored);
    EXPECT_EQ(cases.get("auftrnr").num(), c.stored ? number : 0);
    EXPECT_EQ(stored("sonst1"), "Radio");
    EXPECT_EQ(stored("todesurs"), "natürlicher Tod"_cp850);
    EXPECT_EQ(stored("staatsan"), "deutsch");
    EXPECT_EQ(stored("kzoffge") + stored("kzwo") + stored("kzort"), "OAWO");
    EXPECT_EQ(stored("eh_name"), c.eh_name);
    EXPECT_EQ(stored("ansp_name"), c.ansp_name);
    // Blanked after storing and after abandoning alike, so that the next question starts empty.
    EXPECT_EQ(value("nr"), "      ");
    rt::db::closeAll();
    // The triple is found by the number in its before image as in the others.
    const Texts triple(3, std::to_string(number));
    const Texts tracked = column(c.preNeed ? "tvbest" : "tbest", "AUFTRNR");
    // Compares the last three tracking records. After an abandoned case they still carry the
    // number of the round before, so the comparison fails as expected.
    const bool recorded = tracked.size() >= 3 && Texts(tracked.end() - 3, tracked.end()) == triple;
    EXPECT_EQ(recorded, c.stored);
  }
}

// The dates typed on the first page give the age stored and shown beside the
// birth date: a child that died on the day it was born is 0.
TEST_F(CaseScreens, TheAgeFollowsTheDatesTyped) {
  // For a birth on 29.02.1940 the year difference in 2001 is 61: on 28.02. the birthday has not
  // been reached, which gives 60, and on 01.03. it has.
  const struct {
    const char* what;
    const char* born;
    const char* died;
    int age;
  } cases[] = {
      {"died on the day of birth", "10052024", "10052024", 0},
      {"the same day in two-digit years", "100524", "100524", 0},
      {"the day before the birthday", "15061930", "14062010", 79},
      {"on the birthday", "15061930", "15062010", 80},
      {"born on 29.02., on 28.02. of a common year", "29021940", "28022001", 60},
      {"born on 29.02., on 01.03. of a common year", "29021940", "01032001", 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start("2");
    ASSERT_TRUE(rt::db::area(1).seek(Value("  4711")));
    // caseFirstPage() is called directly here, without UPBEST2, which otherwise takes the lock
    // first.
    ASSERT_TRUE(tables::Satzsperren());
    // Valid codes beforehand, or PgDn on the second mask would lead into the repeated reading of
    // the codes.
    for (const auto& [code, value] : {std::pair{"kzoffge", "OA"}, {"kzwo", "W"}, {"kzort", "O"}})
      rt::db::area(1).put(code, value);
    // Eleven Enters reach the date of birth; two more leave it and the birthplace and reach the
    // date of death. The three PgDn end the three masks.
    console_.press(Enter, 11).type(c.born).press(Enter, 2).type(c.died).press(PgDn, 3);
    caseFirstPage();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(rt::db::area(1).get("jahre").num(), c.age);
    // Seven characters of "Alter= " and three for the number, as ageText() writes them.
    EXPECT_EQ(line(11).substr(22, 10), "Alter= " + rt::padLeft(std::to_string(c.age), 3));
    rt::db::closeAll();
  }
}

TEST_F(CaseScreens, TheHospitalKeyIsSoughtUpperCasedAndKeptAsTyped) {
  append("vers", {{{"VERSKZ", "KH1"}, {"GRUPPE", "KH"}, {"NAME1", "St. Anna"}, {"STRASSE", "Weg 1"}}});
  start("2");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  ASSERT_TRUE(tables::Satzsperren());
  std::string refused;
  // Fourteen Enters pass the fields before the hospital key. "kx" is refused and the same field
  // asked again, where "kh1" finds the address stored as "KH1".
  console_.press(Enter, 14).type("kx").press(Enter);
  console_.look([&] { refused = line(15); });
  // PgDn leaves the second mask while the codes are still blank, so "oa", "w" and "o" are typed
  // into the repeated mask; the last PgDn ends the funeral lines.
  console_.type("kh1").press(Enter).press(PgDn).press(Enter).hesitate().type("oa\rw\ro\r").press(PgDn);
  caseFirstPage();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(refused, "Adr-Kennz nicht vorhanden !");
  EXPECT_EQ(stored("verst_kz") + "|" + stored("verst_in1") + "|" + stored("verst_in2"), "kh1|St. Anna|Weg 1");
}

// A wrong code's message stands whole in the top row, apart from its texts,
// and goes as soon as the code is put right.
TEST_F(CaseScreens, WrongCodesAreToldAndAskedAgain) {
  struct Case {
    const char* before;  // the codes typed right before the wrong one
    const char* wrong;
    const char* putRight;  // typed into the refused field
    const char* rest;      // the codes after it
    const char* said;
    const char* stored;
  };
  // "O" and "GX" share a letter with a valid code but begin with none of the three. In the third
  // case the code after a correct one is left blank, which is refused as well.
  const Case cases[] = {
      {"", "O\r", "ge\r", "h\rb\r", "Aufbahrung: Bitte nur OA-GE-GK eingeben !", "GEHB"},
      {"", "GX\r", "ge\r", "h\rb\r", "Aufbahrung: Bitte nur OA-GE-GK eingeben !", "GEHB"},
      {"oa\r", "\r", "h\r", "b\r", "wo gestorben: bitte nur W-K-H eingeben !", "OAHB"},
      {"gk\rh\r", "z\r", "b\r", "", "Ort gestorben: Bitte nur O-B-A eingeben !", "GKHB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    start("2");
    ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
    ASSERT_TRUE(tables::Satzsperren());
    // Each round starts from blank codes, whatever an earlier one left in the record, so the
    // repeated reading begins at the first code.
    for (const char* code : {"kzoffge", "kzwo", "kzort"}) rt::db::area(1).put(code, "");
    std::string said, putRight;
    console_.press(PgDn).press(PgDn).press(Enter).hesitate().type(c.before).type(c.wrong);
    console_.look([&] { said = line(0); });
    // The second picture is taken before the remaining codes are typed, so the message has to go
    // with the correction itself and not at the end of the mask.
    console_.hesitate().type(c.putRight).look([&] { putRight = line(0); }).type(c.rest).press(PgDn);
    caseFirstPage();
    EXPECT_TRUE(console_.scriptDone());
    const std::size_t at = said.find(c.said);
    ASSERT_NE(at, std::string::npos) << said;
    // At least three blanks have to separate the message from the text to its left.
    EXPECT_LE(rt::trimRight(said.substr(0, at)).size() + 3, at) << "apart from the top row's texts: " << said;
    EXPECT_EQ(putRight.find(c.said), std::string::npos) << putRight;
    EXPECT_EQ(stored("kzoffge") + stored("kzwo") + stored("kzort"), c.stored);
    rt::db::closeAll();
  }
}

TEST_F(CaseScreens, HospitalsAreListedPageByPageOverTheLinesBefore) {
  std::vector<tables::Record> addresses;
  for (int n = 1; n <= 30; ++n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    addresses.push_back(
        {{"VERSKZ", "KH" + number}, {"GRUPPE", "KH"}, {"NAME1", "Klinik " + number}, {"PLZ_ORT", "12345 Ort"}});
    // An address of another group among the hospitals: it must take up no row, or KH23 would not
    // stand in row 23.
    if (n == 5) addresses.push_back({{"VERSKZ", "KK1"}, {"GRUPPE", "KK"}, {"NAME1", "Kasse"}});
  }
  append("vers", addresses);
  start("2");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  ASSERT_TRUE(tables::Satzsperren());
  // A row may be shorter than 41 characters, and substr() would throw for a start beyond its end.
  const auto listed = [this](int row) { return line(row).size() > 40 ? line(row).substr(40) : std::string(); };
  Texts first, second;
  console_.press(Enter, 14).type("?").press(Enter);
  console_.look([&] { first = {listed(1), listed(23), line(24)}; });
  console_.press(Enter);
  console_.look([&] { second = {listed(1), listed(7), listed(8), listed(23)}; });
  // The blank typed over the "?" settles the key without an address and ends the lookup; the codes
  // follow in the repeated mask.
  console_.type(" ").press(Enter).press(PgDn).press(Enter).hesitate().type("oa\rw\ro\r").press(PgDn);
  caseFirstPage();
  EXPECT_TRUE(console_.scriptDone());
  const auto hospital = [](const char* number) {
    // The nine letters of the name are filled up to 25, and with the separating blank that makes
    // 17; the town is cut to seven characters, "12345 O".
    return "KH" + std::string(number) + "  Klinik " + number + std::string(17, ' ') + "12345 O";
  };
  EXPECT_EQ(first, Texts({hospital("01"), hospital("23"), "Weiter mit ENTER..."}));
  // The second page has seven hospitals, 24 to 30, in rows 1 to 7. Rows 8 to 23 are not cleared
  // and still show 08 to 23 of the first page.
  EXPECT_EQ(second, Texts({hospital("24"), hospital("30"), hospital("08"), hospital("23")}));
}

TEST_F(CaseScreens, TheNoteOpensOnALowerCaseJAndKeepsItsTextOnEsc) {
  struct Case {
    const char* answer;
    std::function<void()> edit;
    const char* note;
  };
  // Ctrl-W hands the text back, while Esc followed by "j" gives it up and the old note stays. A
  // capital "J" does not open the editor at all, so no editing keys follow it.
  const Case cases[] = {
      {"j", [this] { console_.type("neu").press(rt::console::key::CtrlW); }, "neu"},
      {"j", [this] { console_.type("neu").press(Esc).type("j"); }, "alt"},
      {"J", [] {}, "alt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    start("2");
    rt::memvars().set("nr", "  4711");
    ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
    ASSERT_TRUE(tables::Satzsperren());
    rt::db::area(1).put("notiz", Value::memo("alt"));
    firstPage(true);
    console_.type("j").press(PgDn).press(PgDn).type(c.answer);
    c.edit();
    // Answers the last confirmation and stores the case.
    console_.type("j");
    UPBEST2();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(stored("notiz"), c.note);
    rt::db::closeAll();
  }
}

// The questionnaire's coded answers stand on the second page, but what the
// clerk types there after the spouse's fields goes to the orderer.
TEST_F(CaseScreens, TheQuestionnaireAnswersAreShownAndNotTypedOver) {
  const std::string answers = "~0000000 0.00 0.00  .  .";
  start("2");
  rt::memvars().set("nr", "  4711");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  ASSERT_TRUE(tables::Satzsperren());
  rt::db::area(1).put("sonst1", answers);
  rt::db::area(1).put("sonst2", "Kaffee");
  Texts shown;
  firstPage(true);
  console_.type("j");
  // Cut at column 40, where the orderer's fields begin in the same rows.
  console_.look([&] { shown = {rt::trimRight(line(11).substr(0, 40)), rt::trimRight(line(12).substr(0, 40))}; });
  // The salutation takes ten letters: "Feld voll" at the eleventh is read before Enter.
  console_.hesitate().press(Enter, 7).type("Nachbar hilft").hesitate().press(Enter).press(PgDn).press(Enter).type("j");
  UPBEST2();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, Texts({"Sonstiges " + answers, std::string(10, ' ') + "Kaffee"}));
  // Unchanged, because UPBEST2 shows these lines with showMask() and never reads them.
  EXPECT_EQ(stored("sonst1"), answers);
  EXPECT_EQ(stored("sonst2"), "Kaffee");
  EXPECT_TRUE(stored("ansp_anr").starts_with("Nachbar")) << stored("ansp_anr");
}

// The display keeps a blank between a prompt that ends in a character and
// its value, so that the codes do not read as one word with their prompt.
TEST_F(CaseScreens, TheDisplayShowsEachValueApartFromItsPrompt) {
  start("2");
  rt::memvars().set("nr", "  4711");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  ASSERT_TRUE(tables::Satzsperren());
  rt::db::area(1).put("kzoffge", "OA");
  rt::db::area(1).put("kzwo", "W");
  rt::db::area(1).put("kzort", "B");
  rt::db::area(1).put("versorgamt", "Bonn");
  Texts shown;
  // Rows 1 and 2 are taken from column 40, where the codes stand, and row 22 from its left half
  // with the VS-Amt.
  console_.look([&] { shown = {line(1).substr(40), line(2).substr(40), line(22).substr(0, 40)}; });
  console_.press(Enter).type("n");
  UPBEST3();
  EXPECT_TRUE(console_.scriptDone());
  // The prompts of the codes and "VS-Amt" end in a letter and get a blank before the value: "GK
  // OA", not "GKOA".
  EXPECT_EQ(shown, Texts({"Best.-Art      Aufbahrung OA,GE,GK OA", "Wohn/KH/Heim W Ort O/B/Ausw. B",
                          "Kr-Rente     VS-Amt Bonn                "}));
}

}  // namespace
}  // namespace screens
