#pragma once

#include <string>

#include "rt/gui/geometry.h"

namespace questionnaire {

// The places of both questionnaire pages: in units of the desktop width /
// 800, heights too, cut to whole pixels.
struct Layout {
  explicit Layout(rt::gui::Size desktop);

  int nBSb, nBSh;
  double nV;
  int n5, n10, n20, n30;
  int nRo;  // the lower edge of the top group box
  int nBh;  // the height of every control, and the row pitch
  int nR2, nR3;
  int nBl1, nBl2;
  int nBG;  // the width of every group box
};

// "12.Arial" on a desktop wider than 1000 pixels, else "8.Arial".
std::string pageFontName(int desktopWidth);

}  // namespace questionnaire
