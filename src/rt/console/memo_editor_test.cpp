/*
 * Runs editMemo() on a console fed with scripted keys, which are queued before the call because
 * the editor reads them until it returns. Tests of the result end the editor with Ctrl+W or Esc.
 * Tests of the drawn screen let the script run out instead: the exception breaks the loop and the
 * last drawing can be examined.
 */
#include "rt/console/memo_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/console/options.h"

namespace rt::console {
namespace {

using testing::screenLine;
using testing::ScriptedConsole;

// The insert member is the switch's state before the first key, and result is the text that Ctrl+W
// must return.
struct MemoCase {
  const char* name;
  std::string text;
  bool insert;
  std::function<void(ScriptedConsole&)> keys;
  std::string result;
};

TEST(MemoEditorTest, EditsAndStoresWithCtrlW) {
  // In the wrapped case the second piece starts at offset 11, so Q replaces the S of "Satz". In
  // the case with the shorter line, column 4 is cut to 2, the end of "xy", where Z appends
  // although inserting is off.
  const MemoCase cases[] = {
      {"unchanged", "Ein langer Satz der umbricht", false, [](ScriptedConsole&) {}, "Ein langer Satz der umbricht"},
      {"overwrite", "abc", false, [](ScriptedConsole& s) { s.type("X"); }, "Xbc"},
      {"insert", "abc", true, [](ScriptedConsole& s) { s.type("X"); }, "Xabc"},
      {"typing at the end appends", "ab", false, [](ScriptedConsole& s) { s.press(key::End).type("cd"); }, "abcd"},
      {"Enter breaks the line", "Ein langer", false,
       [](ScriptedConsole& s) { s.press(key::Right, 3).press(key::Enter); }, "Ein\r\n langer"},
      {"Backspace at a line's start joins it to the line before", "ab\r\ncd", false,
       [](ScriptedConsole& s) { s.press(key::Down).press(key::Backspace); }, "abcd"},
      {"Del at a line's end joins the next line", "ab\r\ncd", false,
       [](ScriptedConsole& s) { s.press(key::End).press(key::Del); }, "abcd"},
      {"Backspace and Del inside a line", "abcd", false,
       [](ScriptedConsole& s) { s.press(key::Right, 2).press(key::Backspace).press(key::Del); }, "ad"},
      {"down keeps the column where the line is long enough", "abcdef\r\nxy", false,
       [](ScriptedConsole& s) { s.press(key::Right, 4).press(key::Down).type("Z"); }, "abcdef\r\nxyZ"},
      {"left at a line's start goes to the end of the line before", "ab\r\ncd", false,
       [](ScriptedConsole& s) { s.press(key::Down).press(key::Left).type("X"); }, "abX\r\ncd"},
      {"down on a wrapped line stays in the paragraph", "Ein langer Satz", false,
       [](ScriptedConsole& s) { s.press(key::Down).type("Q"); }, "Ein langer Qatz"},
  };
  for (const MemoCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole scripted;
    // The switch is shared by the whole process, so each case sets it rather than inherit it from
    // the one before.
    options().insert = c.insert;
    c.keys(scripted);
    scripted.press(key::CtrlW);
    // Columns 5 to 14 give a width of 10, rows 2 to 4 a height of 3.
    std::optional<std::string> result = editMemo(scripted.console(), c.text, 2, 5, 4, 14);
    // Stops the test here on an empty result, which the next line must not read.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, c.result);
  }
}

// Esc keeps the old text: at once while nothing was typed, else once the
// question to drop the typing is answered "j"; another answer edits on.
TEST(MemoEditorTest, EscKeepsTheOldTextOnceTheTypingIsDropped) {
  const struct {
    const char* name;
    std::function<void(ScriptedConsole&)> keys;
    std::optional<std::string> result;
  } cases[] = {
      {"nothing typed", [](ScriptedConsole& s) { s.press(key::Right).press(key::Esc); }, std::nullopt},
      {"dropped", [](ScriptedConsole& s) { s.type("neu").press(key::Esc).type("j"); }, std::nullopt},
      {"kept", [](ScriptedConsole& s) { s.type("neu").press(key::Esc).type("n").press(key::CtrlW); }, "neu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole scripted;
    c.keys(scripted);
    // With inserting off, "neu" replaces all of "alt"; with it on, the kept text would be
    // "neualt".
    EXPECT_EQ(editMemo(scripted.console(), "alt", 17, 5, 22, 75), c.result);
    // Keys left over would show that Esc ended the editor without asking.
    EXPECT_TRUE(scripted.scriptDone());
  }
}

TEST(MemoEditorTest, LinesWrapAtBlanksToTheWindowsWidth) {
  ScriptedConsole scripted;
  // With no keys scripted, the first read throws after one drawing. The word of 22 letters has no
  // blank and is cut at 10 and 20, so its final "er" falls below the five rows.
  EXPECT_THROW(editMemo(scripted.console(), "Ein langer Satz der umbricht\r\nundsoweiterundsoweiter", 2, 5, 6, 14),
               testing::ScriptExhausted);
  const Screen& screen = scripted.console().screen();
  EXPECT_EQ(screenLine(screen, 2), "     Ein langer");
  EXPECT_EQ(screenLine(screen, 3), "     Satz der");
  EXPECT_EQ(screenLine(screen, 4), "     umbricht");
  EXPECT_EQ(screenLine(screen, 5), "     undsoweite");
  EXPECT_EQ(screenLine(screen, 6), "     rundsoweit");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 5);
}

TEST(MemoEditorTest, TheWindowScrollsWithTheCursor) {
  ScriptedConsole scripted;
  scripted.press(key::Down, 4);
  EXPECT_THROW(editMemo(scripted.console(), "1\r\n2\r\n3\r\n4\r\n5", 10, 0, 11, 9), testing::ScriptExhausted);
  const Screen& screen = scripted.console().screen();
  EXPECT_EQ(screenLine(screen, 10), "4");
  EXPECT_EQ(screenLine(screen, 11), "5");
  EXPECT_EQ(screen.cursorRow(), 11);

  ScriptedConsole again;
  again.press(key::Down, 4).press(key::PgUp);
  EXPECT_THROW(editMemo(again.console(), "1\r\n2\r\n3\r\n4\r\n5", 10, 0, 11, 9), testing::ScriptExhausted);
  EXPECT_EQ(screenLine(again.console().screen(), 10), "3");
  EXPECT_EQ(again.console().screen().cursorRow(), 10);
}

}  // namespace
}  // namespace rt::console
