#pragma once

#include <QPaintDevice>
#include <QSize>

namespace rt::printer {

// A device that only measures: fonts resolve on it at the resolution of a
// page, as they would on a printer of that resolution.
class MeasuringDevice : public QPaintDevice {
 public:
  MeasuringDevice(int dotsPerInch, QSize pixels) : dpi_(dotsPerInch), pixels_(pixels) {}
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  int dpi_;
  QSize pixels_;
};

}  // namespace rt::printer
