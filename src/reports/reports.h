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

// The bought-in order lines not paid yet, from a case on.
void DROFF();
// The articles and services with their prices, sales and stock, a total a
// group; the inventory with the stock's value.
void DRART1();
void DRARTIN();
// The articles whose stock has fallen to their minimum.
void DRBLL();
// The stock receipts of the year with the stock they leave an article, and
// the new year's start: sales of the year zeroed in both currencies and the
// receipts pruned to those that make up the stock.
void DRLZU();
void ERLZU();
// The cases of a range of numbers counted by laying-out, place of death,
// town of death and cemetery.
void DRBSTAT1();
void DRBSTAT2();
void DRBSTAT3();
void DRBSTAT4();
// The turnover and payments of every order of a range; the orders whose
// balance is open.
void DRUMS(bool contracts = false);
void DRUMS0(bool contracts = false);
// The cash book of a range of days, each day's closing balance stored; a
// month's receipts and payments by booking text and by order.
void DRBUCH();
void DRBUCHSU();
void DRBUCHAU();

// Makes the reports that other menus call by name callable; their optional
// argument selects the contracts.
void registerRoutines();

}  // namespace reports
