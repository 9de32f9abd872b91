#pragma once

#include <string_view>

// The official forms: each fills a pre-printed form or a letter from one
// case, lets the user correct its values on an entry screen and prints them
// at fixed rows and columns. None of them writes a table; each ends with the
// screen cleared, every table closed and its working values discarded.
namespace forms {

// The miners' insurer's death-benefit applications: for the family, one
// side; for the insured, two sides with a turn-over between them.
void FOBKF();
void FOBKV();
// The death notifications to the registry office of Kestorf, for a death at
// home and in hospital, each on two entry pages.
void FOKESTHA();
void FOKESTKH();
// The cremation order to the crematorium.
void FOEINAE();
// The power of attorney to an insurer picked from the address register.
void DRVOLL();

// The pension service's change notice, two sides with a turn-over between.
void FORENTE();
// The death notice to the registry office of Quellbrunn.
void FOSTERBO();
// The burial notice to the cemetery office of Kestorf.
void FOFRIEDB();
// The application to an insurer to pay a death benefit out to the firm.
void FOSTGELD();
// The invoice of the burial costs to a health insurer, on letterhead paper.
// With the number of a case the caller has open (Str(auftrnr,6,0)) it asks
// no number, works on the caller's tables and leaves them open, area 1
// selected on the case.
void FOKK(std::string_view cAuf = {});

// Main-menu item 4: the forms above and the cheque print.
void FOMENUF();

// Makes FOMENUF and FOKK callable by name.
void registerRoutines();

}  // namespace forms
