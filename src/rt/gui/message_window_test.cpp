/*
 * Runs the message window against scripted dialogs: each script step is queued first, then acts on
 * the window while the modal call blocks, and the call's return value is checked afterwards. The
 * cases cover the answer for each way out, the split between shown lines and returned rest, and
 * the exact layout over an owner.
 */
#include "rt/gui/message_window.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/push_button.h"

namespace rt::gui {
namespace {

using testing::DialogScript;
using testing::find;
using testing::press;

class MessageWindowTest : public testing::GuiTest {};

// The lines a window shows, top to bottom.
std::vector<std::string> lines(QWidget& window) {
  std::vector<std::string> shown;
  // The labels are found by the names line1, line2 and so on, and the first missing number ends
  // the search.
  for (int i = 1; Label* line = find<Label>(window, ("line" + std::to_string(i)).c_str()); ++i)
    shown.push_back(line->caption());
  return shown;
}

TEST_F(MessageWindowTest, ShowsThePiecesAsLinesAndAnswersByKey) {
  struct Case {
    int key;  // 0: a click on OK
    const char* answer;
  };
  // A click on OK and Space both expect an empty answer, because this text has no empty piece and
  // nothing is left over.
  for (Case c : {Case{kEsc, "ESC"}, Case{kEnter, "!"}, Case{fKey(10), "!"}, Case{0, ""}, Case{kSpace, ""}}) {
    DialogScript script;
    script.then("messageWindow", [&](QWidget& window) {
      // Blanks around a piece belong to its line: " Nochmal? " keeps both.
      EXPECT_EQ(lines(window), (std::vector<std::string>{"Rechnung wird", "schon bearbeitet!", " Nochmal? "}));
      EXPECT_EQ(window.windowTitle(), "A C H T U N G !");
      if (c.key != 0)
        press(window, c.key);
      else
        testing::click(*find<PushButton>(window, "ok"));
    });
    EXPECT_EQ(messageWindow("Rechnung wird;schon bearbeitet!; Nochmal? ", "A C H T U N G !", nullptr), c.answer)
        << c.key;
  }
}

TEST_F(MessageWindowTest, LinesEndAtTheFirstEmptyPieceAndOkReturnsTheRest) {
  struct Case {
    const char* text;
    std::vector<std::string> shown;
    const char* rest;
  };
  const Case cases[] = {
      {"eins;;zwei;drei", {"eins"}, ";zwei;drei"},
      {";eins", {}, ";eins"},
      {"", {}, ""},
      {"Datensatz 17 ist z.Zt. gesperrt!", {"Datensatz 17 ist z.Zt. gesperrt!"}, ""},
      {"a;b;", {"a", "b"}, ""},
      {"a;b;;c  ", {"a", "b"}, ";c"},
  };
  // Each text is shown twice, closed first to get the rest, then left by Esc, which must replace
  // that rest even when it is not empty.
  for (const Case& c : cases) {
    DialogScript script;
    script.then("messageWindow", [&](QWidget& window) {
      EXPECT_EQ(lines(window), c.shown) << c.text;
      window.close();
    });
    EXPECT_EQ(messageWindow(c.text, "", nullptr), c.rest) << c.text;
    script.then("messageWindow", [](QWidget& window) { press(window, kEsc); });
    EXPECT_EQ(messageWindow(c.text, "", nullptr), "ESC") << c.text;
  }
}

// At 300 x 300 the first line starts at 195 and a seventh would overlap the button.
TEST_F(MessageWindowTest, LaysOutOverTheOwnersSize) {
  Dialog owner(nullptr, {0, 0}, {800, 570});
  DialogScript script;
  script.then("messageWindow", [](QWidget& window) {
    // Centred over 800 x 570: (800 - 300) / 2 = 250 across and (570 - 300 + 20) / 2 = 145 up.
    EXPECT_EQ(position(window), (Pos{250, 145}));
    EXPECT_EQ(window.size(), QSize(300, 300));
    EXPECT_EQ(position(*find<Label>(window, "line1")), (Pos{20, 195}));
    EXPECT_EQ(position(*find<Label>(window, "line6")), (Pos{20, 45}));
    // 225 - 7 * 30 = 15, so this line covers 15 to 45 while the button covers 12 to 36.
    EXPECT_EQ(position(*find<Label>(window, "line7")), (Pos{20, 15}));
    EXPECT_EQ(find<Label>(window, "line1")->size(), QSize(260, 30));
    auto* ok = find<PushButton>(window, "ok");
    EXPECT_EQ(position(*ok), (Pos{114, 12}));
    EXPECT_EQ(ok->size(), QSize(72, 24));
    EXPECT_EQ(window.palette().color(QPalette::Window), Colour::index(7).resolve());
    press(window, kEnter);
  });
  EXPECT_EQ(messageWindow("1;2;3;4;5;6;7", "", &owner), "!");
}

}  // namespace
}  // namespace rt::gui
