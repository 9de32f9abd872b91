#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

namespace rt::gui {

// Key codes of the windowed dialogs: the character code (CP850) for a character
// key, Esc 27, Enter 13, Tab 9, Backspace 8 and Ctrl+letter 1 to 26; any other
// key is kVirtual plus its Windows virtual-key number; Shift, Alt and Ctrl add
// their flags (Shift+Tab 131081, Alt+D 327748, Ctrl+Home 589860). The codes are
// the dialogs' key tables, so they stay as the tables were written.
inline constexpr int kVirtual = 65536;
inline constexpr int kShift = 131072;
inline constexpr int kAlt = 262144;
inline constexpr int kCtrl = 524288;

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

inline constexpr int kPgUp = kVirtual + 33;
inline constexpr int kPgDn = kVirtual + 34;
inline constexpr int kEnd = kVirtual + 35;
inline constexpr int kHome = kVirtual + 36;
inline constexpr int kLeft = kVirtual + 37;
inline constexpr int kUp = kVirtual + 38;
inline constexpr int kRight = kVirtual + 39;
inline constexpr int kDown = kVirtual + 40;
inline constexpr int kInsert = kVirtual + 45;
inline constexpr int kDelete = kVirtual + 46;

// F1 to F24.
constexpr int fKey(int number) { return kVirtual + 111 + number; }

constexpr bool isAsciiLetterOrDigit(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
}
constexpr int asciiUpper(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// Alt with a letter or digit ('D': 327748), or with another key's code (kF4: 327795).
constexpr int alt(int key) { return kAlt + (isAsciiLetterOrDigit(key) ? kVirtual + asciiUpper(key) : key); }
// Ctrl with a letter ('W': 23), or with another key's code (kHome: 589860).
constexpr int ctrl(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) return asciiUpper(key) - 'A' + 1;
  return kCtrl + (isAsciiLetterOrDigit(key) ? kVirtual + key : key);
}
constexpr int shift(int key) { return kShift + key; }

// The code of a Qt key event; 0 for a key the dialogs have no code for (a
// modifier pressed alone).
int keyCode(const QKeyEvent& event);
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Alt with a character (AltGr not counted): a command for the dialog, which
// entry fields do not type, as on the system the dialogs were made for.
bool isAltCharacter(const QKeyEvent& event);

// What a key code is as a Qt key event, for posting keys and for tests.
struct KeyStroke {
  int qtKey = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
// A code no key produces gives qtKey 0.
KeyStroke keyStroke(int code);

}  // namespace rt::gui
