/*
 * Translates between Qt key events and the dialogs' integer key codes, in both directions.
 * keyCode() tries its cases in a fixed order: modifiers alone, Shift+Tab, control characters,
 * typed text, Ctrl with a letter, and last the virtual-key numbers. keyStroke() goes the other
 * way, splitting a code into flags and its low 16 bits. Both use kVirtualKeys and the function-key
 * range, so a key added to the table works in both directions.
 */
#include "rt/gui/keys.h"

#include <QKeyEvent>
#include <array>

#include "rt/core/codepage.h"

namespace rt::gui {

namespace {

struct VirtualKey {
  int qtKey;
  int number;
};

// Keys other than characters, letters and digits, with their virtual-key numbers.
constexpr std::array<VirtualKey, 16> kVirtualKeys = {{
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Print, 44},
    {Qt::Key_Pause, 19},
    {Qt::Key_Clear, 12},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
}};

constexpr int kFirstFunctionKey = 112;
constexpr int kFunctionKeys = 24;

// Keys that have a character code of their own.
int controlCharacter(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Escape: return kEsc;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Tab: return kTab;
    case Qt::Key_Backspace: return kBackspace;
    default: return 0;
  }
}

int virtualNumber(int qtKey) {
  // Function keys run in step in both numberings: F10 is 112 + 9 = 121, which keyCode() makes
  // 65657.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) return kFirstFunctionKey + (qtKey - Qt::Key_F1);
  for (const VirtualKey& key : kVirtualKeys)
    if (key.qtKey == qtKey) return key.number;
  if (qtKey == Qt::Key_Space) return kSpace;
  // Qt numbers these keys by their ASCII capitals and digits, which are also the virtual-key
  // numbers: D is 68 in both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  return 0;
}

int qtKeyOfVirtual(int number) {
  if (number >= kFirstFunctionKey && number < kFirstFunctionKey + kFunctionKeys)
    return Qt::Key_F1 + (number - kFirstFunctionKey);
  for (const VirtualKey& key : kVirtualKeys)
    if (key.number == number) return key.qtKey;
  if (number == kSpace || (number >= 'A' && number <= 'Z') || (number >= '0' && number <= '9')) return number;
  return 0;
}

bool isModifierKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return true;
    default: return false;
  }
}

// One UTF-16 unit that is no control character. The empty text of a cursor key fails, as does 127,
// so such keys go on to the virtual-key numbers.
bool isPrintable(const QString& text) {
  return text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127;
}

}  // namespace

int keyCode(const QKeyEvent& event) { return keyCode(event.key(), event.modifiers(), event.text()); }

bool isAltCharacter(const QKeyEvent& event) { return isPrintable(event.text()) && (keyCode(event) & kAlt) != 0; }

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (qtKey == 0 || isModifierKey(qtKey)) return 0;
  bool shiftDown = modifiers.testFlag(Qt::ShiftModifier);
  bool altDown = modifiers.testFlag(Qt::AltModifier);
  bool ctrlDown = modifiers.testFlag(Qt::ControlModifier);
  int flags = (shiftDown ? kShift : 0) + (altDown ? kAlt : 0) + (ctrlDown ? kCtrl : 0);

  if (qtKey == Qt::Key_Backtab) return kTab + kShift + (altDown ? kAlt : 0) + (ctrlDown ? kCtrl : 0);
  if (int character = controlCharacter(qtKey)) return character + flags;
  if (isPrintable(text)) {
    // AltGr arrives as Ctrl+Alt on some desktops: the character it types counts.
    bool altGr = ctrlDown && altDown && text[0].toUpper() != QChar(qtKey);
    // Ctrl+Alt+Q with the text @ counts as AltGr and gives 64; Ctrl+Alt+D with the text d matches
    // its own key, so it goes on to the virtual number with both flags.
    if ((!ctrlDown && !altDown) || altGr) return unicodeToCp850(text[0].unicode());
  }
  // Shift is not kept here: Ctrl+W and Ctrl+Shift+W are both 23.
  if (ctrlDown && !altDown && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey - Qt::Key_A + 1;
  if (int number = virtualNumber(qtKey)) return kVirtual + number + flags;
  return 0;
}

KeyStroke keyStroke(int code) {
  KeyStroke stroke;
  if (code & kShift) stroke.modifiers |= Qt::ShiftModifier;
  if (code & kAlt) stroke.modifiers |= Qt::AltModifier;
  if (code & kCtrl) stroke.modifiers |= Qt::ControlModifier;
  int low = code & (kVirtual - 1);
  if (code & kVirtual) {
    stroke.qtKey = qtKeyOfVirtual(low);
    if (stroke.qtKey == Qt::Key_Space) stroke.text = QStringLiteral(" ");
    return stroke;
  }
  // The cast cuts a number above 255 down to a byte, but the default case below refuses such codes
  // before the character is used.
  QChar character(static_cast<char16_t>(low < 128 ? low : cp850ToUnicode(static_cast<unsigned char>(low))));
  switch (low) {
    case kEsc: stroke.qtKey = Qt::Key_Escape; break;
    case kEnter: stroke.qtKey = Qt::Key_Return; break;
    case kBackspace: stroke.qtKey = Qt::Key_Backspace; break;
    case kTab: stroke.qtKey = (code & kShift) ? Qt::Key_Backtab : Qt::Key_Tab; break;
    case kSpace: stroke.qtKey = Qt::Key_Space; break;
    default:
      if (low >= 1 && low <= 26) {
        stroke.qtKey = Qt::Key_A + low - 1;
        stroke.modifiers |= Qt::ControlModifier;
      } else if (low > kSpace && low <= 255 && low != 127) {
        // Letter keys are numbered by their capital: 0x84 is ä, whose key is Ä without Shift,
        // while 0x8E is Ä and sets Shift.
        stroke.qtKey = character.isLetter() ? character.toUpper().unicode() : character.unicode();
        if (character.isUpper()) stroke.modifiers |= Qt::ShiftModifier;
      } else {
        return {};
      }
  }
  stroke.text = QString(character);
  return stroke;
}

}  // namespace rt::gui
