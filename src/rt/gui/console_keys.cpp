/*
 * Translates a dialog key code into the code the text console uses, by trying one rule after
 * another until one fits; 0 means the key has no console code.
 */
#include "rt/gui/internal/console_keys.h"

#include <array>

#include "rt/console/keys.h"
#include "rt/gui/keys.h"

namespace rt::gui {

namespace {

namespace key = rt::console::key;

struct KeyPair {
  int dialog;
  int console;
};

constexpr std::array<KeyPair, 17> kKeys = {{
    {kUp, key::Up},
    {kDown, key::Down},
    {kLeft, key::Left},
    {kRight, key::Right},
    {kHome, key::Home},
    {kEnd, key::End},
    {kPgUp, key::PgUp},
    {kPgDn, key::PgDn},
    {kInsert, key::Ins},
    {kDelete, key::Del},
    {shift(kTab), key::ShiftTab},
    {ctrl(kLeft), key::CtrlLeft},
    {ctrl(kRight), key::CtrlRight},
    {ctrl(kHome), key::CtrlHome},
    {ctrl(kEnd), key::CtrlEnd},
    {ctrl(kPgUp), key::CtrlPgUp},
    {ctrl(kPgDn), key::CtrlPgDn},
}};

int functionKey(int code) {
  int modifiers = code & (kShift | kAlt | kCtrl);
  // Without its modifiers, a code less fKey(0) is the key's number, so fKey(3) gives 3; a result
  // outside 1 to 12 is not taken as a function key.
  int number = (code & ~modifiers) - fKey(0);
  if (number < 1 || number > 12) return 0;
  switch (modifiers) {
    case 0: return key::f(number);
    case kShift: return number <= 10 ? key::shiftF(number) : 0;
    case kCtrl: return number <= 10 ? key::ctrlF(number) : 0;
    case kAlt: return number <= 10 ? key::altF(number) : 0;
    default: return 0;
  }
}

int lookUp(int dialogCode) {
  for (const KeyPair& pair : kKeys)
    if (pair.dialog == dialogCode) return pair.console;
  return 0;
}

}  // namespace

int consoleKey(int dialogCode) {
  if (dialogCode > 0 && dialogCode <= 0xFF) return dialogCode;
  if (int code = lookUp(dialogCode)) return code;
  // Shift is dropped only after the full code was looked up, so Shift+Tab keeps its own entry
  // while Shift+Up becomes Up.
  bool shiftOnly = (dialogCode & (kShift | kAlt | kCtrl)) == kShift;
  if (int code = shiftOnly ? lookUp(dialogCode - kShift) : 0) return code;
  if (int code = functionKey(dialogCode)) return code;
  // Alt+D, less the Alt and virtual parts, leaves 'D'; a remainder outside A to Z gives 0.
  int letter = dialogCode - kAlt - kVirtual;
  if (letter >= 'A' && letter <= 'Z') return key::alt(static_cast<char>(letter));
  return 0;
}

}  // namespace rt::gui
