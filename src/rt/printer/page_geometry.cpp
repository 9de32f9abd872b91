/*
 * Converts millimetres to page units and page units to device pixels and back, turning the y axis
 * over for the device.
 */
#include "rt/printer/page_geometry.h"

#include <cmath>

namespace rt::printer {

namespace {

constexpr double kUnitsPerInch = 254;

int tenths(double millimetres) { return static_cast<int>(std::lround(millimetres * 10)); }

}  // namespace

PaperSize paperFromMillimetres(double width, double height, double left, double top, double right, double bottom) {
  // The margins become corners: a top margin of 5 on a height of 297 gives y1 = 2920.
  return {tenths(width), tenths(height), tenths(left), tenths(bottom), tenths(width - right), tenths(height - top)};
}

DevicePoint toDevice(const PaperSize& paper, double dotsPerInch, PagePoint point) {
  double printableHeight = paper.y1 - paper.y0;
  return {point.x * dotsPerInch / kUnitsPerInch, (printableHeight - point.y) * dotsPerInch / kUnitsPerInch};
}

double toPageUnits(double devicePixels, double dotsPerInch) { return devicePixels * kUnitsPerInch / dotsPerInch; }

}  // namespace rt::printer
