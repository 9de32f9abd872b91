/*
 * Plays queued keys into BRMENUF and checks what is left behind: the calls recorded, the bytes
 * sent to the printer, the screen and its colours, or the value in "prog". The keys have to be
 * queued before BRMENUF runs, because the call comes back only when a key leaves the menu. A
 * script that runs dry inside the menu throws ScriptExhausted, which the backdrop test uses to
 * stop with the menu still painted.
 */
#include <gtest/gtest.h>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"

namespace letters {
namespace {

namespace key = rt::console::key;
using Calls = std::vector<std::string>;

class CorrespondenceMenu : public testing::LetterTest {
 protected:
  // The two names are recorded with their argument, so the first menu line shows up in calls() as
  // "PRTX(1)".
  CorrespondenceMenu() { record({"PRTX", "PRFOLG"}); }
};

TEST_F(CorrespondenceMenu, FillerLinesOnlyRepaintAndTheMenuStartsOnLineOneAgain) {
  for (int line : {4, 5, 7, 8, 9, 10, 11}) keys().press(key::Down, line - 1).press(key::Enter);
  keys().press(key::Enter).type("2");
  // Line 3, the standard letter, left at once with "!".
  std::string letterTitle;
  keys().type("3").look([&] { letterTitle = screenLine(2); }).type("!").press(key::Enter);
  keys().press(key::Esc);
  BRMENUF();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(calls(), (Calls{"PRTX(1)", "PRFOLG(2)"}));
  EXPECT_NE(letterTitle.find("Drucken Firmenanschreiben"), std::string::npos) << letterTitle;
}

TEST_F(CorrespondenceMenu, EscTheExitLineAndF10Leave) {
  rt::console::setFunctionKey(10, "!     ");
  // Up from line one comes round to the exit line at the bottom, so Enter there leaves as "!"
  // does.
  const std::function<void()> leaving[] = {[this] { keys().press(key::Esc); }, [this] { keys().type("!"); },
                                           [this] { keys().press(key::f(10)); },
                                           [this] { keys().press(key::Up).press(key::Enter); }};
  for (const auto& leave : leaving) {
    leave();
    BRMENUF();
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(rt::memvars().text("prog"), "!");
  }
}

TEST_F(CorrespondenceMenu, TheBackdropHasNoCurrencyLineAndTheWorkMode) {
  struct Case {
    const char* mode;
    const char* line;
  };
  for (const Case c : {Case{"L", "    Sie arbeiten LOKAL"}, Case{"O", "    Sie arbeiten im Netzwerk"}}) {
    setSettings({{"LOC_OR_NET", c.mode}});
    // No leaving key is queued, so the exception ends the call and the screen can still be read.
    EXPECT_THROW(BRMENUF(), rt::console::testing::ScriptExhausted);
    const std::vector<std::string> lines = screen();
    EXPECT_EQ(lines[5].substr(40), c.line) << c.mode;
    EXPECT_EQ(lines[18].rfind("      P  Prüflauf", 0), 0u);
    EXPECT_EQ(lines[19].substr(0, 40), std::string(40, ' ')) << "no currency line";
    EXPECT_EQ(lines[6].substr(45, 29), "[   3  Korrespondenz        ]");
    EXPECT_NE(lines[19].find("F  SFA-Formular einrichten"), std::string::npos) << lines[19];
    EXPECT_EQ(colourAt(19, 0), "N/W");
  }
}

TEST_F(CorrespondenceMenu, TheDeathNoticeFormIsPrintedForTheCaseHoweverItsNumberIsTyped) {
  addCase(123, "Herr", "Karl", "Brenner");
  append("Bl_sfa", {{{"BEREICH", "1"}, {"FELD", "name"}, {"ZEILE", 5}, {"SPALTE", 10}}});
  struct Case {
    const char* typed;
    bool named;
  };
  for (const Case c : {Case{"   123", true}, Case{"123", true}, Case{"124", false}}) {
    // The printer is shared by the three passes; searching from this offset keeps an earlier
    // "Brenner" from counting for 124.
    const std::size_t before = printer_->lineBytes().size();
    std::string asked;
    keys().type("6").look([&] { asked = screenLine(10); }).type(c.typed).press(key::Enter).press(key::Esc);
    BRMENUF();
    EXPECT_EQ(asked, "          Auftrags-Nummer:");
    EXPECT_EQ(printer_->lineBytes().substr(before).find("Brenner") != std::string::npos, c.named) << c.typed;
  }
  // The number without a case still makes a print job, only without the name.
  EXPECT_EQ(printer_->jobs().size(), 3u);
}

TEST_F(CorrespondenceMenu, LineFEditsTheDeathNoticeForm) {
  std::string title;
  rt::gui::testing::DialogScript script;
  script.then("formEditor", [&](QWidget& window) {
    title = static_cast<rt::gui::Dialog&>(window).title();
    static_cast<rt::gui::Dialog&>(window).postClose();
  });
  keys().type("F").press(key::Esc);
  BRMENUF();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(title, "Formular Bl_sfa bearbeiten");
}

}  // namespace
}  // namespace letters
