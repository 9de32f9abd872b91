#pragma once

namespace rt::printer {

// Page measures are in 0.1 mm. A page point has its origin at the lower left
// corner of the printable area, y growing upwards.
struct PagePoint {
  double x = 0;
  double y = 0;
};

// Lower-left and upper-right corners.
struct PageRect {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
};

enum class Orientation { Portrait = 1, Landscape = 2 };

// The paper-size query: the paper's width and height and the printable area's
// lower-left (x0, y0) and upper-right (x1, y1) corners, measured from the
// paper's lower left corner.
struct PaperSize {
  int width = 0;
  int height = 0;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool operator==(const PaperSize&) const = default;
};

// From a paper in millimetres and the margins the printer cannot reach.
PaperSize paperFromMillimetres(double width, double height, double left, double top, double right, double bottom);

// A position in device pixels for a painter whose origin is the printable
// area's top left corner with y growing downwards, as painters on printers have it.
struct DevicePoint {
  double x = 0;
  double y = 0;
};

DevicePoint toDevice(const PaperSize& paper, double dotsPerInch, PagePoint point);
double toPageUnits(double devicePixels, double dotsPerInch);

}  // namespace rt::printer
