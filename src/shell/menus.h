#pragma once

#include <string>
#include <string_view>

namespace shell {

// The main menu loop: every pass reloads the settings, redraws the main screen
// and runs the chosen item; it ends when the end question is answered yes.
void mainMenu();

// "Wollen Sie Ihre Arbeit beenden ?": true for j or J, false for n or N; any
// other answer asks again.
bool endQuestion();

// The sub-menus "Verwalten der Daten", "Terminkalender" and "Sonstige
// Programme"; each returns on its exit line, F10 or Esc.
void MENUF();
void TEMENUF();
void SOMENUF();

// "Programm/Datenpflege": the workstation's configuration, the backup of the
// network directory, the distribution, the pre-need conversion, the program
// update, the laptop run and the full download.
void BEMENUF();

// Which workstation of the installation this computer is: its network
// directory, transfer directory and system number in the settings table.
void PC_konfigurieren();

// Menu 7's full download: the network directory's tables and memo files
// over the station's own, its settings fields kept and its tracking started
// afresh; the station's tracking tables are kept as t*.bk? first. A copy that
// fails puts the station's settings and tracking tables back and says so.
void Gesamtdatenbank();

// Binds F9 to a case number the user chooses and confirms.
void F9();

// The settings screen for the VAT rates and the code words.
void MWST();

}  // namespace shell
