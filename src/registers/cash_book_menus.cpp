/*
 * Defines two submenus, one for the cash book and one for the year end, each as a table handed to
 * shell::runSubMenu. A table pairs the lines on the screen with codes and the routines they start,
 * some found by name and some bound directly.
 */
#include "registers/registers.h"
#include "rt/core/codepage.h"
#include "shell/sub_menu.h"
#include "shell/text_mode.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using shell::byName;

void KASSEF() {
  // The codes are line numbers, not the letters shown: "P" stands on the tenth line and has code
  // 10, and the dash on the seventh line starts BELEGNR. A line without an entry, such as the
  // ninth, starts nothing.
  static const shell::SubMenu menu{false,
                                   "   6  Kassenbuch     ",
                                   {"1  Verwalten Kassenbuch          ", "2  Verwalten Standardtexte KA-Buch",
                                    std::string("3  Verwalten Tages-End-Beträge"_cp850), "4  Drucken Kassenbuch   ",
                                    "5  Drucken Kassenbuch nach Gruppen", "6  Drucken Kassenbuch nach Auftr-Nr",
                                    "-               ", std::string("8  Löschen Kassenbuch      "_cp850),
                                    "-               ", std::string("P  Prüflauf Kassenbuch        "_cp850), ".     ",
                                    ".             ", "!, F10 oder ESC = Ende        "},
                                   {{"10", tables::KINEU},
                                    {"1", byName("PRBUCH")},
                                    {"2", byName("PRTEXT")},
                                    {"3", byName("PRBETR")},
                                    {"4", byName("DRBUCH")},
                                    {"5", byName("DRBUCHSU")},
                                    {"6", byName("DRBUCHAU")},
                                    {"7", BELEGNR},
                                    {"8", tables::LOEBUCH}}};
  shell::runSubMenu(menu);
}

void JAMENUF() {
  // Only the first three lines have a routine; the dotted ones fill the menu up to its thirteen
  // lines.
  static const shell::SubMenu menu{
      false,
      std::string("   8  Jahresabschluß               "_cp850),
      {"1  Drucken alte Lagerzugangsdatei ", std::string("2  Eingabe Inv-Bestände/EK-Preise"_cp850),
       std::string("3  Eröffnen neue Lagerzugangs-Datei"_cp850), ".       ", ".                ", ".             ",
       ".  ", ".       ", ".   ", ".       ", ".     ", ".          ", "!, F10 oder ESC = Ende        "},
      {{"1", byName("DRLZU")}, {"2", PRINV}, {"3", [] {
                                                // ERLZU can leave its table open, so endAction
                                                // follows it to close the tables before the menu
                                                // goes on.
                                                byName("ERLZU")();
                                                shell::endAction();
                                              }}}};
  shell::runSubMenu(menu);
}

}  // namespace registers
