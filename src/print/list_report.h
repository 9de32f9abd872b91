#pragma once

namespace print {

// The frame of the list reports. A report sets unr and ueb, calls UEBDR and
// leaves when funk is "!", calls SCPR and leaves when it answers false, writes
// its pages with Sage, and ends with LENDE.

// The choice of the output sub-menu AdMenu into funk: "1" view on the screen,
// "2" print, "!" leave (also Esc).
void UEBDR();
// Lines per page into max (19 on the screen, 50 on paper) and the printer on
// for "2". False when the user abandoned an unready printer: funk is "!" then
// and the report prints nothing.
bool SCPR();
// The end of the list: a pause on the screen, the last page on paper; the left
// print margin back at 0.
void LENDE();

}  // namespace print
