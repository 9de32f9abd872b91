/*
 * Checks the translation to console codes from two starting points: dialog codes given directly,
 * and Qt key events that keyCode first turns into dialog codes. Some function keys are expected as
 * plain numbers, which also pins the values that key::f yields.
 */
#include "rt/gui/internal/console_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "rt/console/keys.h"
#include "rt/gui/keys.h"

namespace rt::gui {
namespace {

namespace key = rt::console::key;

TEST(ConsoleKeysTest, DialogCodesToConsoleCodes) {
  // The name of a row appears in a failure message through SCOPED_TRACE, since all rows share one
  // expectation.
  const struct {
    const char* name;
    int dialog;
    int console;
  } cases[] = {
      {"letter", 'a', 'a'},
      {"umlaut as its CP850 code", 0x84, 0x84},
      {"Enter", kEnter, key::Enter},
      {"Esc", kEsc, key::Esc},
      {"Backspace", kBackspace, key::Backspace},
      {"Tab", kTab, key::Tab},
      {"Shift+Tab", shift(kTab), key::ShiftTab},
      {"Ctrl+W", ctrl('W'), key::CtrlW},
      {"Up", kUp, key::Up},
      {"Down", kDown, key::Down},
      {"Left", kLeft, key::Left},
      {"Right", kRight, key::Right},
      {"Home", kHome, key::Home},
      {"End", kEnd, key::End},
      {"PgUp", kPgUp, key::PgUp},
      {"PgDn", kPgDn, key::PgDn},
      {"Ins", kInsert, key::Ins},
      {"Del", kDelete, key::Del},
      {"Shift+Up counts as Up", shift(kUp), key::Up},
      {"Ctrl+Left", ctrl(kLeft), key::CtrlLeft},
      {"Ctrl+Home", ctrl(kHome), key::CtrlHome},
      {"Ctrl+PgDn", ctrl(kPgDn), key::CtrlPgDn},
      {"F1", fKey(1), 28},
      {"F2", fKey(2), -1},
      {"F10", fKey(10), -9},
      {"F11", fKey(11), -40},
      {"F12", fKey(12), -41},
      {"Shift+F3", shift(fKey(3)), key::shiftF(3)},
      {"Ctrl+F4", ctrl(fKey(4)), key::ctrlF(4)},
      {"Alt+F4", alt(fKey(4)), key::altF(4)},
      {"Alt+D", alt('D'), key::alt('D')},
      {"Shift+F12 has no code", shift(fKey(12)), 0},
      {"Ctrl+Alt+Up has no code", ctrl(alt(kUp)), 0},
      {"nothing", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(consoleKey(c.dialog), c.console);
  }
}

TEST(ConsoleKeysTest, QtKeyEventsToConsoleCodes) {
  QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
  // Qt carries the text in Unicode: U+00DC is the capital U umlaut, which has the code 0x9A in
  // CP850.
  QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Udiaeresis, Qt::ShiftModifier, QString(QChar(0x00DC)));
  // Ctrl+W comes with the control character 0x17 as its text, W being the 23rd letter.
  QKeyEvent ctrlW(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, QStringLiteral("\x17"));
  EXPECT_EQ(consoleKey(keyCode(f10)), key::f(10));
  EXPECT_EQ(consoleKey(keyCode(umlaut)), 0x9A);
  EXPECT_EQ(consoleKey(keyCode(ctrlW)), key::CtrlW);
}

}  // namespace
}  // namespace rt::gui
