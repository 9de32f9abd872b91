#include "print/screen_questions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "print/print_testing.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"

namespace print {
namespace {

using rt::console::key::Enter;

class ScreenQuestions : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    makeTable("art", "art", {{{"art_lei", "1000"}, {"kennz", "S"}, {"ek_preis", 100.0}, {"ek_preiseu", 51.13}}});
    rt::db::select(6);
    EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\art"));
    EXPECT_TRUE(rt::db::current().lock());
  }
};

// Drawn over what is there; the caller's values stay as they were, so that a
// screen keeps its own lines across the frame.
TEST_F(ScreenQuestions, TheScreenFrameLeavesTheCallersValues) {
  rt::memvars().set("xdmeu", "E");
  rt::memvars().set("cLon", "N");
  rt::memvars().set("strich", std::string(40, '\xC4'));
  console_->console().write(10, 10, "bleibt");
  BILD();
  std::string doubleLine;
  for (int i = 0; i < 78; ++i) doubleLine += "═";
  EXPECT_EQ(screenRow(0), "╔" + doubleLine + "╗");
  EXPECT_EQ(screenRow(1), "║" + std::string(49, ' ') + " Verezovavizezirizuvad " + "   E/N║");
  EXPECT_EQ(screenRow(4), "╔" + doubleLine + "╗");
  EXPECT_EQ(screenRow(10).substr(10 + 2, 6), "bleibt");
  EXPECT_EQ(rt::memvars().text("strich"), std::string(40, '\xC4'));
  EXPECT_FALSE(rt::memvars().exists("rahmen"));
}

// "j" and the Enter the clerk types after it answer one yes/no question; the
// next prompt gets the keys after them, with or without that Enter, and a
// refused answer's Enter does not answer the question asked again.
TEST_F(ScreenQuestions, AYesNoQuestionTakesTheEnterTypedRightAfterItsKey) {
  rt::console::Console& console = console_->console();
  const struct {
    const char* name;
    std::function<void(rt::console::testing::ScriptedConsole&)> keys;
  } cases[] = {
      {"j and Enter", [](auto& keys) { keys.type("j").press(Enter).type("12").press(Enter); }},
      {"j alone", [](auto& keys) { keys.type("j").type("12").press(Enter); }},
      {"x refused, then j",
       [](auto& keys) { keys.type("x").press(Enter).type("j").press(Enter).type("12").press(Enter); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.keys(*console_);
    EXPECT_EQ(askUntil(10, 19, "Alle Eingaben O.K. ? ( j / n )", "jn"), 'j');
    std::string next = "  ";
    console.addField(12, 19, {[&] { return rt::Value(next); }, [&](const rt::Value& v) { next = v.text(); }});
    EXPECT_EQ(console.read(), Enter);
    EXPECT_EQ(next, "12");
    EXPECT_TRUE(console_->scriptDone());
  }
}

TEST_F(ScreenQuestions, RecordFieldsEditTheRecordWhenTheyAreLeft) {
  rt::db::WorkArea& art = rt::db::current();
  rt::console::Console& console = console_->console();
  rt::memvars().set("e_p_s", "ek_preis");
  rt::memvars().set("e_p_sh", "ek_preiseu");
  addEntryLines({{6, "Art.-Gruppe   ", "kennz"}, {7, "Hinweis", ""}}, art);
  console.addField(11, 20, recordField(art, fieldNamedBy("e_p_s")));
  // The settings load that swaps the names comes too late for the field made.
  rt::memvars().set("e_p_s", "ek_preiseu");
  EXPECT_EQ(screenRow(6), "     Art.-Gruppe    S");
  EXPECT_EQ(screenRow(7), "     Hinweis");
  console_->type("k").press(Enter).type("120").press(Enter);
  console.read();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(art.get("kennz").text(), "k");
  EXPECT_EQ(art.get("ek_preis").num(), 120);
  EXPECT_EQ(art.get("ek_preiseu").num(), 51.13);
}

TEST_F(ScreenQuestions, AFieldNameVariableThatNamesNothingIsAnError) {
  rt::memvars().set("e_p_s", 0.0);
  EXPECT_THROW(fieldNamedBy("e_p_s"), rt::Error);
  EXPECT_THROW(fieldNamedBy("v_p_s"), rt::Error);
}

}  // namespace
}  // namespace print
