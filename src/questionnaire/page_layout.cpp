/*
 * Turns the desktop size into the pixel measures and the font name that both pages are built with.
 */
#include "questionnaire/page_layout.h"

namespace questionnaire {

// Later members are computed from earlier ones, so their declaration order in Layout matters. A
// width of 800 gives nR2 = (800 - 50) / 8, cut to 93.
Layout::Layout(rt::gui::Size desktop)
    : nBSb(desktop.width),
      nBSh(desktop.height),
      nV(desktop.width / 800.0),
      n5(rt::gui::cut(5 * nV)),
      n10(rt::gui::cut(10 * nV)),
      n20(rt::gui::cut(20 * nV)),
      n30(rt::gui::cut(30 * nV)),
      nRo(rt::gui::cut(450 * nV)),
      nBh(n20),
      nR2((nBSb - 5 * n10) / 8),
      nR3(2 * nR2),
      nBl1(nR2 - n5),
      nBl2(nR3 - n5),
      nBG(nBSb - 3 * n10) {}

std::string pageFontName(int desktopWidth) { return desktopWidth > 1000 ? "12.Arial" : "8.Arial"; }

}  // namespace questionnaire
