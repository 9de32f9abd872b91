#pragma once

namespace rt::console::key {

// The key codes text-mode routines compare with: printable characters are
// their CP850 code (32 to 255), control keys have these fixed codes.
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Up = 5;
inline constexpr int Down = 24;
inline constexpr int Left = 19;
inline constexpr int Right = 4;
inline constexpr int Home = 1;
inline constexpr int End = 6;
inline constexpr int PgUp = 18;
inline constexpr int PgDn = 3;
inline constexpr int Ins = 22;
inline constexpr int Del = 7;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int ShiftTab = 271;

inline constexpr int CtrlLeft = 26;
inline constexpr int CtrlRight = 2;
inline constexpr int CtrlHome = 29;
inline constexpr int CtrlEnd = 23;
inline constexpr int CtrlPgUp = 31;
inline constexpr int CtrlPgDn = 30;
// Ctrl and a letter: 1 for A to 26 for Z (several share a code with the keys above).
constexpr int ctrl(char letter) { return (letter | 0x20) - 'a' + 1; }
inline constexpr int CtrlW = ctrl('W');

// F1 is 28; F2 to F10 count down from -1 to -9; F11 and F12 are -40 and -41.
constexpr int f(int number) { return number == 1 ? 28 : number <= 10 ? 1 - number : -29 - number; }
// Shift, Ctrl and Alt with F1 to F10.
constexpr int shiftF(int number) { return -9 - number; }
constexpr int ctrlF(int number) { return -19 - number; }
constexpr int altF(int number) { return -29 - number; }
// The function-key number of a code, or 0.
constexpr int functionKeyNumber(int code) {
  if (code == 28) return 1;
  if (code <= -1 && code >= -9) return 1 - code;
  if (code == -40 || code == -41) return -29 - code;
  return 0;
}

// Alt and a letter: the codes follow the keyboard rows.
constexpr int alt(char letter) {
  constexpr int codes[26] = {286, 304, 302, 288, 274, 289, 290, 291, 279, 292, 293, 294, 306,
                             305, 280, 281, 272, 275, 287, 276, 278, 303, 273, 301, 277, 300};
  return codes[(letter | 0x20) - 'a'];
}

}  // namespace rt::console::key
