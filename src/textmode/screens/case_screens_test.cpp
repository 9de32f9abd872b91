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
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}, {"VORNAME", "Karl"}}});
    append("vbest", {{{"AUFTRNR", 4711.0}, {"NAME", "Vogt"}}});
  }

  void start(const char* funk, bool preNeed = false) {
    openCases(preNeed);
    rt::memvars().set("nr", "      ");
    rt::memvars().set("funk", funk);
    rt::memvars().set("unr", preNeed ? "9.1  " : "1.1  ");
  }
  // A new blank record under the key, as the frame appends it: deleted until stored.
  void create(const char* key, bool preNeed = false) {
    start("1", preNeed);
    rt::memvars().set("nr", key);
    tables::Satzappend(true);
  }
  static std::string stored(std::string_view field) { return rt::trim(rt::db::area(1).get(field).text()); }
};

TEST_F(CaseScreens, KeyEntryAsksUntilANumberAndSeeksItInTheKeyFormOfTheTable) {
  struct Case {
    const char* typed;
    bool preNeed;
    const char* nr;  // "!": asked again, then left
    bool found;
  };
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
    if (std::string_view(c.typed) == "h") console_.press(Esc);
    if (std::string_view(c.nr) == "!") console_.type("!").press(Enter);
    UPBEST1();
    EXPECT_TRUE(console_.scriptDone());
    if (std::string_view(c.nr).starts_with("!")) {
      EXPECT_TRUE(value("nr").starts_with(c.nr));
    } else {
      EXPECT_EQ(value("nr"), c.nr);
      EXPECT_EQ(!rt::db::area(1).eof(), c.found);
    }
    rt::db::closeAll();
  }
}

TEST_F(CaseScreens, CreatingAnExistingNumberTypedFromTheLeftIsRefused) {
  std::string shown;
  console_.type("1").type("4711").press(Enter);
  console_.look([&] { shown = row(7); });
  console_.press(Enter).type("!").press(Enter).press(Esc);
  run("PRBEST");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, "Auftrags-Nr bereits vorhanden !!!");
  EXPECT_EQ(column("best", "AUFTRNR"), Texts({"4711"}));
}

TEST_F(CaseScreens, CreateStoresOnJAndRecordsTheCaseUnderItsNumber) {
  struct Case {
    const char* name;
    std::function<void()> keys;
    bool stored;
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
    ++number;
    int questionnaires = 0;
    fake("Radio", [&](std::vector<Value>&) {
      ++questionnaires;
      rt::db::current().put("sonst1", "Radio");
      return Value();
    });
    const std::string key = c.preNeed ? "00" + std::to_string(number) : "  " + std::to_string(number);
    create(key.c_str(), c.preNeed);
    rt::db::area(1).put("name", "Lang");
    c.keys();
    UPBEST2();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(questionnaires, 1);
    rt::db::WorkArea& cases = rt::db::area(1);
    EXPECT_EQ(cases.deleted(), !c.stored);
    EXPECT_EQ(cases.get("auftrnr").num(), c.stored ? number : 0);
    EXPECT_EQ(stored("sonst1"), "Radio");
    EXPECT_EQ(stored("todesurs"), "natürlicher Tod"_cp850);
    EXPECT_EQ(stored("staatsan"), "deutsch");
    EXPECT_EQ(stored("kzoffge") + stored("kzwo") + stored("kzort"), "OAWO");
    EXPECT_EQ(stored("eh_name"), c.eh_name);
    EXPECT_EQ(stored("ansp_name"), c.ansp_name);
    EXPECT_EQ(value("nr"), "      ");
    rt::db::closeAll();
    // The triple is found by the number in its before image as in the others.
    const Texts triple(3, std::to_string(number));
    const Texts tracked = column(c.preNeed ? "tvbest" : "tbest", "AUFTRNR");
    const bool recorded = tracked.size() >= 3 && Texts(tracked.end() - 3, tracked.end()) == triple;
    EXPECT_EQ(recorded, c.stored);
  }
}


TEST_F(CaseScreens, TheHospitalKeyIsSoughtUpperCasedAndKeptAsTyped) {
  append("vers", {{{"VERSKZ", "KH1"}, {"GRUPPE", "KH"}, {"NAME1", "St. Anna"}, {"STRASSE", "Weg 1"}}});
  start("2");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  ASSERT_TRUE(tables::Satzsperren());
  std::string refused;
  console_.press(Enter, 14).type("kx").press(Enter);
  console_.look([&] { refused = line(15); });
  console_.type("kh1").press(Enter).press(PgDn).press(Enter).type("oa\rw\ro\r").press(PgDn);
  caseFirstPage();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(refused, "Adr-Kennz nicht vorhanden !");
  EXPECT_EQ(stored("verst_kz") + "|" + stored("verst_in1") + "|" + stored("verst_in2"), "kh1|St. Anna|Weg 1");
}

TEST_F(CaseScreens, WrongCodesAreToldAndAskedAgain) {
  struct Case {
    const char* before;  // the codes typed right before the wrong one
    const char* wrong;
    const char* after;  // the wrong one put right, and the codes after it
    const char* said;
    const char* stored;
  };
  const Case cases[] = {
      {"", "O\r", "ge\rh\rb\r", "Aufbahrung: Bitte nur OA-GE-GK eingeben !", "GEHB"},
      {"", "GX\r", "ge\rh\rb\r", "Aufbahrung: Bitte nur OA-GE-GK eingeben !", "GEHB"},
      {"oa\r", "\r", "h\rb\r", "wo gestorben: bitte nur W-K-H eingeben !", "OAHB"},
      {"gk\rh\r", "z\r", "b\r", "Ort gestorben: Bitte nur O-B-A eingeben !", "GKHB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    start("2");
    ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
    ASSERT_TRUE(tables::Satzsperren());
    for (const char* code : {"kzoffge", "kzwo", "kzort"}) rt::db::area(1).put(code, "");
    std::string said;
    console_.press(PgDn).press(PgDn).press(Enter).type(c.before).type(c.wrong);
    console_.look([&] { said = line(0) + line(1) + line(2) + line(3); });
    console_.type(c.after).press(PgDn);
    caseFirstPage();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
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
    if (n == 5) addresses.push_back({{"VERSKZ", "KK1"}, {"GRUPPE", "KK"}, {"NAME1", "Kasse"}});
  }
  append("vers", addresses);
  start("2");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  ASSERT_TRUE(tables::Satzsperren());
  const auto listed = [this](int row) { return line(row).size() > 40 ? line(row).substr(40) : std::string(); };
  Texts first, second;
  console_.press(Enter, 14).type("?").press(Enter);
  console_.look([&] { first = {listed(1), listed(23), line(24)}; });
  console_.press(Enter);
  console_.look([&] { second = {listed(1), listed(7), listed(8), listed(23)}; });
  console_.type(" ").press(Enter).press(PgDn).press(Enter).type("oa\rw\ro\r").press(PgDn);
  caseFirstPage();
  EXPECT_TRUE(console_.scriptDone());
  const auto hospital = [](const char* number) {
    return "KH" + std::string(number) + "  Klinik " + number + std::string(17, ' ') + "12345 O";
  };
  EXPECT_EQ(first, Texts({hospital("01"), hospital("23"), "Weiter mit ENTER..."}));
  EXPECT_EQ(second, Texts({hospital("24"), hospital("30"), hospital("08"), hospital("23")}));
}

TEST_F(CaseScreens, TheNoteOpensOnALowerCaseJAndKeepsItsTextOnEsc) {
  struct Case {
    const char* answer;
    std::function<void()> edit;
    const char* note;
  };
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
  console_.look([&] { shown = {rt::trimRight(line(11).substr(0, 40)), rt::trimRight(line(12).substr(0, 40))}; });
  console_.hesitate().press(Enter, 7).type("Nachbar hilft").press(Enter).press(PgDn).press(Enter).type("j");
  UPBEST2();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, Texts({"Sonstiges " + answers, std::string(10, ' ') + "Kaffee"}));
  EXPECT_EQ(stored("sonst1"), answers);
  EXPECT_EQ(stored("sonst2"), "Kaffee");
  EXPECT_TRUE(stored("ansp_anr").starts_with("Nachbar")) << stored("ansp_anr");
}

TEST_F(CaseScreens, AgeAtDeath) {
  const auto date = [](int d, int m, int y) { return rt::Date::fromYmd(y, m, d); };
  EXPECT_EQ(ageAtDeath(date(15, 6, 1930), date(14, 6, 2010)), 79);
  EXPECT_EQ(ageAtDeath(date(15, 6, 1930), date(15, 6, 2010)), 80);
  EXPECT_EQ(ageAtDeath(rt::Date(), date(15, 6, 2010)), 0);
  EXPECT_EQ(ageAtDeath(date(10, 5, 2010), date(10, 5, 2010)), 100);
  EXPECT_EQ(ageAtDeath(date(1, 12, 2015), date(1, 3, 2010)), 94);
}

}  // namespace
}  // namespace screens
