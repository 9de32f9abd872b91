/*
 * Shows the main menu, turns the chosen line into a code and runs the action listed for it, pass
 * after pass until the user confirms the end. The code is also left in the shared value prog
 * before the action starts. Guarded entries run only once their code word has passed.
 */
#include <functional>
#include <map>
#include <optional>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "shell/box_menu.h"
#include "shell/code_word.h"
#include "shell/internal/backdrop.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/sub_menu.h"
#include "tables/opener.h"
#include "tables/tables.h"

namespace shell {

namespace {

using namespace rt::literals;

// The exit line's place in menuLines, counted from one; it has to move when a line is added or
// removed.
constexpr int kExitLine = 12;

std::vector<std::string> menuLines() {
  return {"1  Verwalten der Daten      ",
          std::string("2  Übersichten / Statistiken"_cp850),
          "3  Korrespondenz            ",
          "4  Formulardruck            ",
          "5  Terminkalender           ",
          "6  Kassenbuch               ",
          "7  Programm/Datenpflege     ",
          std::string("8  Jahresabschluß           "_cp850),
          std::string("9  Vorverträge              "_cp850),
          "S  Sonstige Programme       ",
          std::string("P  Prüflauf                 "_cp850),
          "!, F10 oder ESC = Ende      "};
}

struct Item {
  std::optional<std::string_view> codeWord;  // nothing: not guarded
  std::function<void()> run;
};

// Keyed by the line's place, not its letter: S and P are the tenth and eleventh lines, hence "10"
// and "11". A new menu line needs an entry here, or the at() in mainMenuPass throws.
const std::map<std::string, Item>& items() {
  static const std::map<std::string, Item> table = {
      {"10", {var::cCodeworts, SOMENUF}},
      {"11", {var::cCodewortp, [] { tables::ineux(); }}},
      {"1", {var::cCodewort1, MENUF}},
      {"2", {std::nullopt, byName("DRMENUF")}},
      {"3", {var::cCodewort3, byName("BRMENUF")}},
      {"4", {var::cCodewort4, byName("FOMENUF")}},
      {"5", {var::cCodewort5, TEMENUF}},
      {"6", {var::cCodewort6, byName("KASSEF")}},
      {"7", {std::nullopt, byName("BEMENUF")}},
      {"8", {var::cCodewort8, byName("JAMENUF")}},
      {"9", {var::cCodewort9, byName("VMENUF")}},
  };
  return table;
}

void drawMainScreen() {
  drawLeftHeader();
  drawRightHeader(true);
}

// One pass: false once the user has ended the program.
bool mainMenuPass() {
  rt::console::Console& console = rt::console::console();
  EUROV();
  drawMainScreen();
  rt::memvars().set(var::prog, "  ");
  EUROV();
  // This colour is for the clearing alone, which starts at row 6 below the header; the settings'
  // own colour is in force again before the box is drawn.
  console.setColour("N+/W");
  console.clear(6, 0, rt::console::kLastRow, rt::console::kLastColumn);
  console.setColour(settingText(var::cFarbe));
  rt::console::options().menuWrap = true;
  const MenuBox box{6, 2, 22, 36, "   H A U P T A U S W A H L   ", std::nullopt, " ", "GR+/B"};
  const std::vector<std::string> lines = menuLines();
  const int chosen = BoxMenu(lines, box).value_or(kEscChoice);
  const std::string code = menuCode(chosen, kExitLine);
  rt::memvars().set(var::prog, code);
  tables::hpar();
  // The exit code has no entry in items, so it must be caught before the lookup. A declined end
  // question falls through, and the next pass draws the menu again.
  if (code == "!") {
    if (endQuestion()) return false;
  } else if (const Item& item = items().at(code); !item.codeWord || passesCodeWord(*item.codeWord)) {
    // Choices count from one and the vector from zero: choice 3 takes element 2, the Korrespondenz
    // line.
    runMenuAction(item.run, menuLineDoing("", lines[static_cast<std::size_t>(chosen - 1)]));
  }
  // Keys typed ahead, such as the blanks F10 types after its "!", belong to no one.
  console.keyboard().clear();
  return true;
}

}  // namespace

void mainMenu() {
  while (mainMenuPass()) {
  }
}

// Asks until the answer is j or n, in either case. The field is bound to the shared value antw, so
// the answer is read back from there.
bool endQuestion() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  rt::memvars().set(var::antw, " ");
  for (;;) {
    console.write(6, 15, "+-------------------------------------------+");
    console.write(7, 15, "|   Wollen Sie Ihre Arbeit beenden ?        |");
    console.addField(7, 53, rt::console::bindNamedValue(std::string(var::antw)));
    console.write(8, 15, "+-------------------------------------------+");
    console.write(9, 15, "|   E N D E   =  j                          |");
    console.write(10, 15, "+----------------------------------------ak-+");
    console.read();
    const std::string answer = settingText(var::antw);
    if (answer == "j" || answer == "J" || answer == "n" || answer == "N") {
      console.clear();
      return answer == "j" || answer == "J";
    }
    // A wrong answer such as "x" is blanked, so the next round starts with an empty field again.
    rt::memvars().set(var::antw, " ");
  }
}

}  // namespace shell
