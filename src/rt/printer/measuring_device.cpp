/*
 * Answers Qt's questions about a paint device from a size in pixels and one resolution that serves
 * both axes.
 */
#include "rt/printer/internal/measuring_device.h"

#include <cmath>

namespace rt::printer {

int MeasuringDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return pixels_.width();
    case PdmHeight: return pixels_.height();
    // Rounded to whole millimetres: 1000 pixels at 300 dpi are 84.67 mm and give 85.
    case PdmWidthMM: return static_cast<int>(std::lround(pixels_.width() * 25.4 / dpi_));
    case PdmHeightMM: return static_cast<int>(std::lround(pixels_.height() * 25.4 / dpi_));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDepth: return 32;
    case PdmNumColors: return 0;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

}  // namespace rt::printer
