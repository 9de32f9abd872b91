/*
 * Checks the key codes in both directions. A table of Qt events with literal numbers pins
 * keyCode(), the helpers are compared with literals too, and a list of codes is sent through
 * keyStroke() and back through keyCode(). The literals do not move when a constant in keys.h
 * changes, so such a change shows as a failure.
 */
#include "rt/gui/keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace rt::gui {
namespace {

struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  QString text;
  int code;
};

// The sums show the makeup of a code: Shift+F11 is 131072 + 65536 + 122, and Alt+W is 262144 +
// 65536 + 87 = 327767. The text matters as much as the key: Q with Ctrl and Alt gives @ only
// because its text is not q.
const KeyCase kKeyCases[] = {
    {Qt::Key_Escape, {}, "\x1b", 27},
    {Qt::Key_Return, {}, "\r", 13},
    {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
    {Qt::Key_Tab, {}, "\t", 9},
    {Qt::Key_Backtab, Qt::ShiftModifier, "", 131081},
    {Qt::Key_Backspace, {}, "\b", 8},
    {Qt::Key_L, Qt::ShiftModifier, "L", 'L'},
    {Qt::Key_L, {}, "l", 'l'},
    {Qt::Key_1, {}, "1", '1'},
    {Qt::Key_Space, {}, " ", 32},
    {Qt::Key_Adiaeresis, {}, QString(QChar(0x00E4)), 0x84},  // ä in CP850
    {Qt::Key_ssharp, {}, QString(QChar(0x00DF)), 0xE1},
    {Qt::Key_F1, {}, "", 65648},
    {Qt::Key_F10, {}, "", 65657},
    {Qt::Key_F11, Qt::ShiftModifier, "", 131072 + 65536 + 122},
    {Qt::Key_PageDown, {}, "", 65570},
    {Qt::Key_PageUp, Qt::ControlModifier, "", 524288 + 65569},
    {Qt::Key_Up, {}, "", 65574},
    {Qt::Key_Down, {}, "", 65576},
    {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "", 524288 + 131072 + 65574},
    {Qt::Key_Home, Qt::ControlModifier, "", 589860},
    {Qt::Key_End, Qt::ControlModifier, "", 589859},
    {Qt::Key_Delete, Qt::ShiftModifier, "", 131072 + 65536 + 46},
    {Qt::Key_D, Qt::AltModifier, "d", 327748},
    {Qt::Key_W, Qt::AltModifier, "w", 327767},
    {Qt::Key_F4, Qt::AltModifier, "", 327795},
    {Qt::Key_W, Qt::ControlModifier, "\x17", 23},
    {Qt::Key_F, Qt::ControlModifier, "\x06", 6},
    {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", '@'},  // AltGr on a desktop that reports Ctrl+Alt
    {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
    {Qt::Key_Alt, Qt::AltModifier, "", 0},
};

TEST(KeyCodes, TranslateQtKeyEvents) {
  for (const KeyCase& c : kKeyCases) {
    QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
    EXPECT_EQ(keyCode(event), c.code) << "Qt key " << c.qtKey;
  }
}

TEST(KeyCodes, HelpersGiveTheTablesCodes) {
  EXPECT_EQ(alt('D'), 327748);
  // alt() raises a letter to its capital before adding kVirtual, so either case gives one code.
  EXPECT_EQ(alt('s'), alt('S'));
  EXPECT_EQ(alt(fKey(4)), 327795);
  EXPECT_EQ(ctrl('W'), 23);
  EXPECT_EQ(ctrl(kHome), 589860);
  EXPECT_EQ(ctrl(kEnd), 589859);
  EXPECT_EQ(shift(kTab), 131081);
  EXPECT_EQ(fKey(10), 65657);
  EXPECT_EQ(kPgDn, 65570);
}

// Every code the dialogs' tables use is a key that can be posted and typed in tests.
TEST(KeyCodes, CodesGoBackToTheKeysThatGiveThem) {
  const int codes[] = {kEsc,
                       kEnter,
                       kTab,
                       shift(kTab),
                       kBackspace,
                       kSpace,
                       'L',
                       'n',
                       '7',
                       '~',
                       0x84,
                       0x8E,
                       0xE1,
                       fKey(1),
                       fKey(12),
                       shift(fKey(11)),
                       kPgUp,
                       ctrl(kPgDn),
                       kUp,
                       kDown,
                       ctrl(shift(kUp)),
                       ctrl(kHome),
                       shift(kDelete),
                       alt('D'),
                       alt('1'),
                       alt(fKey(4)),
                       ctrl('W'),
                       ctrl('F')};
  for (int code : codes) {
    KeyStroke stroke = keyStroke(code);
    ASSERT_NE(stroke.qtKey, 0) << code;
    // Alt+D comes back with an empty text, so keyCode() has to find it by virtual-key number 68;
    // 0x84 goes through its text ä instead.
    EXPECT_EQ(keyCode(stroke.qtKey, stroke.modifiers, stroke.text), code) << code;
  }
}

TEST(KeyCodes, CodesNoKeyGivesHaveNoStroke) {
  // 0 lies below the Ctrl+letter codes, 200 is neither in the table nor a function key, letter or
  // digit, and 127 is left out of the character range.
  EXPECT_EQ(keyStroke(0).qtKey, 0);
  EXPECT_EQ(keyStroke(kVirtual + 200).qtKey, 0);
  EXPECT_EQ(keyStroke(127).qtKey, 0);
}

}  // namespace
}  // namespace rt::gui
