#pragma once

#include "rt/gui/geometry.h"

namespace caseform {

// The form's places, drawn for an 800 x 600 desktop and scaled to the real
// one: most values are their 800 x 600 value times nV, cut to a whole number;
// an x or a width is such a value times nHV when a control is placed.
struct Layout {
  explicit Layout(rt::gui::Size desktop);

  int nBSb, nBSh;
  double nH, nV, nHV;
  int n5, n10, n15, n20, n30;
  int nRo, nBz, nBh;
  int nR1, nR2, nR3, nR4, nR5, nR7, nR8, nR9;
  int nBl1, nBl2, nBl3, nBl4;
  int nFl1, nFl2, nFl3, nFl4, nFl5;
  int nT1, nT2, nT3, nT4, nT5, nT6, nT7, nTl;
  // Sizes handed to the search, new-case, spouse and contact dialogs.
  int nXmod, nYmod, nXehe, nYehe;

  // Row 0 is the navigation row at the top, row 20 the status line.
  int row(int k) const { return nRo - k * nBz; }
  // An x or a width in layout units, in pixels.
  int x(double units) const;
  // An x measured from the desktop's right edge.
  int fromRight(double units) const;
};

}  // namespace caseform
