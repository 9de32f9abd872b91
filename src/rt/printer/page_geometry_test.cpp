#include "rt/printer/page_geometry.h"

#include <gtest/gtest.h>

namespace rt::printer {
namespace {

TEST(PaperSizeTest, FromMillimetresCountsCornersFromTheLowerLeft) {
  EXPECT_EQ(paperFromMillimetres(210, 297, 0, 0, 0, 0), (PaperSize{2100, 2970, 0, 0, 2100, 2970}));
  EXPECT_EQ(paperFromMillimetres(210, 297, 4.23, 5, 6, 7.5), (PaperSize{2100, 2970, 42, 75, 2040, 2920}));
  EXPECT_EQ(paperFromMillimetres(297, 210, 5, 5, 5, 5), (PaperSize{2970, 2100, 50, 50, 2920, 2050}));
}

struct DeviceCase {
  PaperSize paper;
  double dpi;
  PagePoint point;
  DevicePoint expected;
};

class ToDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ToDeviceTest, FlipsYFromTheTopOfThePrintableArea) {
  const DeviceCase& c = GetParam();
  DevicePoint device = toDevice(c.paper, c.dpi, c.point);
  EXPECT_DOUBLE_EQ(device.x, c.expected.x);
  EXPECT_DOUBLE_EQ(device.y, c.expected.y);
}

const PaperSize a4{2100, 2970, 0, 0, 2100, 2970};
const PaperSize a4Margins{2100, 2970, 50, 80, 2050, 2920};

INSTANTIATE_TEST_SUITE_P(
    Cases, ToDeviceTest,
    ::testing::Values(
        // The lower left corner of the printable area is the device's bottom row.
        DeviceCase{a4, 254, {0, 0}, {0, 2970}}, DeviceCase{a4, 254, {0, 2970}, {0, 0}},
        DeviceCase{a4, 1200, {254, 2970 - 254}, {1200, 1200}},
        DeviceCase{a4, 600, {100, 2870}, {100 * 600 / 254.0, 100 * 600 / 254.0}},
        // With margins the printable height is y1 - y0; x is taken as it is,
        // since the painter's origin already sits at the printable area.
        DeviceCase{a4Margins, 254, {0, 0}, {0, 2840}}, DeviceCase{a4Margins, 254, {0, 2840}, {0, 0}},
        DeviceCase{a4Margins, 1200, {50 + 100, 2840 - 100 - 420}, {150 * 1200 / 254.0, 520 * 1200 / 254.0}},
        // Points outside the printable area stay where they are.
        DeviceCase{a4Margins, 254, {-50, 2920}, {-50, -80}}));

TEST(PageUnitsTest, BackFromDevicePixels) {
  EXPECT_DOUBLE_EQ(toPageUnits(1200, 1200), 254);
  EXPECT_DOUBLE_EQ(toPageUnits(300, 600), 127);
}

}  // namespace
}  // namespace rt::printer
