/*
 * Scales the form's measures in two steps: the constructor fixes the units from the desktop's
 * height, and x() and fromRight() correct them for its proportions.
 */
#include "caseform/layout.h"

namespace caseform {

namespace {

using rt::gui::cut;

}  // namespace

Layout::Layout(rt::gui::Size desktop)
    : nBSb(desktop.width), nBSh(desktop.height), nH(nBSb / 800.0), nV(nBSh / 600.0), nHV(nH / nV) {
  auto v = [this](double value) { return cut(value * nV); };
  n5 = v(5);
  n10 = v(10);
  n15 = v(15);
  n20 = v(20);
  n30 = v(30);
  nRo = v(505);
  nBz = v(25);
  nBh = v(20);
  // The left margin is the one place not multiplied by nV.
  nR1 = 5;
  nR2 = v(70);
  nR3 = v(200);
  nR4 = v(250);
  nR5 = v(300);
  nR7 = v(430);
  nR8 = v(490);
  nR9 = v(610);
  nBl1 = v(60);
  nBl2 = v(50);
  nBl3 = v(30);
  nBl4 = v(20);
  nFl1 = v(170);
  nFl2 = v(120);
  nFl3 = v(80);
  nFl4 = v(60);
  nFl5 = v(30);
  nT1 = v(200);
  nT2 = v(430);
  nT3 = v(490);
  nT4 = v(550);
  nT5 = v(610);
  nT6 = v(670);
  nT7 = v(730);
  nTl = v(40);
  // Scaled by nH directly, so this is already in pixels and needs no x().
  nXmod = cut(350 * nH);
  nXehe = cut(350 * nH);
  nYmod = v(250);
  nYehe = v(350);
}

// At 1280 x 1024 nR2 is cut(119.47) = 119, and x(119) is cut(119 * 0.9375) = 111.
int Layout::x(double units) const { return cut(units * nHV); }

int Layout::fromRight(double units) const { return cut(nBSb - units * nHV); }

}  // namespace caseform
