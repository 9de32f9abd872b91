#pragma once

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

}  // namespace forms
