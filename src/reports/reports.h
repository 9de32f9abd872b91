#pragma once

// Overview reports and statistics: the overview menu and the list reports
// that it, the pre-need contract menu, the menu "S", the appointment, cash-book
// and year-end menus start. Each asks screen or printer and its selection,
// lists page by page and returns to its menu. The reports that serve cases
// and pre-need contracts alike take `contracts` for the contracts' tables.
namespace reports {

// Menu 2 of the main menu.
void DRMENUF();

// The short case list and the cases from today on, from a case number on.
void DRBEST(bool contracts = false);
void DRAKTBE(bool contracts = false);
// Every case, current and archived (the contracts alone), by the deceased's
// or the contact's name within a range of initials.
void DRGESAMT(bool contracts = false);
// The cases of the cemeteries whose names begin with a text, within months
// and a year of death.
void DRFRIED();
// The insurance lines with the amounts paid, a total a case.
void DRVUEB(bool contracts = false);
// The address register, of one group or all.
void DRVADR();
// The appointments of a range of days.
void DRTERM();

// Makes the reports that other menus call by name callable; their optional
// argument selects the contracts.
void registerRoutines();

}  // namespace reports
