#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A sub-menu of the main menu: its backdrop, box title and lines, and what
// each line's code runs; a code without an action does nothing.
struct SubMenu {
  bool dataMenu = false;
  std::string title;
  std::vector<std::string> lines;
  std::map<std::string, std::function<void()>> actions;
  // The main menu's picture behind the box has its currency line.
  bool euroLine = true;
  // The right header shows the currency and mode marker and the version line.
  bool marker = false;
};

// Pass after pass until the exit line, F10 or Esc: flags and settings
// reloaded, backdrop and box menu drawn, the chosen line's code in prog, its
// action run.
void runSubMenu(const SubMenu& menu);

// Runs the action of a menu line. A run-time fault in it goes to the error
// handler in force, which shows it; then the menu goes on, so that the user
// loses nothing and can carry on. However the action ends, the work areas are
// left as the menu had them, so that no table it opened stays taken. While
// it runs, another station kept waiting by it is told `doing` (menuLineDoing),
// or what was named before where `doing` is empty.
void runMenuAction(const std::function<void()>& action, std::string doing);

// What a menu line does, as the menu shows it: "2.4 Mindest-Bestand-Liste"
// for the line "4  Mindest-Bestand-Liste" of menu 2, "P Prüflauf" for a line
// of the main menu, whose `menu` is empty. Empty for a filler line ("-"),
// whose action goes on naming what the menu's own step named.
std::string menuLineDoing(std::string_view menu, std::string_view line);

// An action that runs a routine of another subsystem by name, or tells the
// user that it is not built in yet.
std::function<void()> byName(std::string_view name);

// Work area 1 selected, the table (a file of the data directory) open in it
// exclusively, the index its only order, on its first record: the case or
// contract table as the questionnaire count takes it.
void openExclusively(std::string_view table, std::string_view index);

}  // namespace shell
