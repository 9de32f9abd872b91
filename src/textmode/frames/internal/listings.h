#pragma once

namespace frames {

// The fourth functions of SSTAMM and KBSTAMM: the invoice series of work area
// 8 and the cash-book texts of the current one, page by page on the console.
void listSeries();
void listTexts();

}  // namespace frames
