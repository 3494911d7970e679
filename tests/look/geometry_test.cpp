#include "look/geometry.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "look/colours.h"

namespace gomoku {
namespace {

// From a device pixel to a cell, the way every front-end brings a click back: through the
// one scale to window pixels, then the board's squares.
Cell CellAtDevicePixel(double x, double y, double scale) {
  return CellAtPixel(ToWindowPixel(x, scale), ToWindowPixel(y, scale));
}

TEST(Geometry, DevicePixelsMapToTheCellsAtTheBoardsEdges) {
  struct Row {
    double scale;
    double device;  // the same on both axes
    std::int32_t cell;
  };
  const Row rows[] = {
      // scale 1: window pixels as they are
      {1.0, 0, -1},  // pixel 0 is off the board
      {1.0, 1, 0},   // the margin above and left of the grid falls to row and column 0
      {1.0, 24, 0},
      {1.0, 25, 0},
      {1.0, 49, 0},
      {1.0, 50, 1},
      {1.0, 524, 19},
      {1.0, 525, 20},  // the strip right of and below the grid is off the board
      {1.0, 549, 20},
      // 120 DPI
      {1.25, 0, -1},
      {1.25, 1.24, -1},  // still inside window pixel 0
      {1.25, 1.25, 0},
      {1.25, 62.4, 0},
      {1.25, 62.5, 1},
      {1.25, 655, 19},  // window pixel 524
      {1.25, 656.25, 20},
      // 144 DPI
      {1.5, 1, -1},
      {1.5, 1.5, 0},
      {1.5, 74, 0},
      {1.5, 75, 1},
      {1.5, 787, 19},
      {1.5, 787.5, 20},
      // 192 DPI, or a device-pixel ratio of 2
      {2.0, 1, -1},
      {2.0, 2, 0},
      {2.0, 99, 0},
      {2.0, 100, 1},
      {2.0, 1049, 19},
      {2.0, 1050, 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << row.scale << ", device " << row.device);
    EXPECT_EQ(CellAtDevicePixel(row.device, row.device, row.scale), (Cell{row.cell, row.cell}));
  }
}

TEST(Geometry, EveryDiscCentreDrawnAtAScaleMapsBackToItsCell) {
  for (const std::uint32_t dpi : {96u, 100u, 110u, 120u, 144u, 168u, 192u, 288u}) {
    SCOPED_TRACE(dpi);
    const double scale = ScaleForDpi(dpi);
    for (std::int32_t i = 0; i < BoardSize; ++i) {
      const PointF c = DiscCentre({i, BoardSize - 1 - i});
      const Cell back{ToWindowPixel(ToDevicePixels(c.X, scale), scale),
                      ToWindowPixel(ToDevicePixels(c.Y, scale), scale)};
      ASSERT_EQ(CellAtPixel(back.X, back.Y), (Cell{i, BoardSize - 1 - i}));
    }
  }
}

TEST(Geometry, ScaledPictureAndDpi) {
  EXPECT_EQ(ScaleForDpi(96), 1.0);
  EXPECT_EQ(ScaleForDpi(144), 1.5);
  EXPECT_EQ(ToDevicePixels(PicturePixels, ScaleForDpi(120)), 688);  // 687.5, halves away from 0
  EXPECT_EQ(ToDevicePixels(PicturePixels, ScaleForDpi(192)), 1100);
  // An exact boundary must not fall to the pixel before through the scale's rounding.
  EXPECT_EQ(ToWindowPixel(125, ScaleForDpi(100)), 120);
}

TEST(FocusRing, FramesTheCellOnItsGridLinesAndNeverTouchesTheDisc) {
  EXPECT_EQ(FocusRing({0, 0}, 1.0).Outer.Left, 24);
  EXPECT_EQ(FocusRing({0, 0}, 1.0).Inner.Left, 26);
  EXPECT_EQ(FocusRing({19, 19}, 1.0).Outer.Right, 526);
  EXPECT_EQ(FocusRing({19, 19}, 1.0).Inner.Bottom, 524);
  EXPECT_EQ(FocusRing({3, 7}, 2.0).Outer.Top, 2 * (25 + 25 * 7 - 1));
  for (const double scale : {1.0, 1.25, 1.5, 2.0, 2.13, 3.0}) {
    SCOPED_TRACE(scale);
    for (const Cell c : {Cell{0, 0}, Cell{10, 10}, Cell{19, 4}, Cell{19, 19}}) {
      const DeviceFrame ring = FocusRing(c, scale);
      const DeviceSpan left = GridLineAcross(GridFirst + CellPixels * c.X, scale);
      EXPECT_EQ(ring.Inner.Left - ring.Outer.Left, left.To - left.From) << "as wide as the grid";
      const PointF centre = DiscCentre(c);
      const double r = DiscDiameter / 2;
      EXPECT_LE(ring.Inner.Left, ToDevicePixels(centre.X - r, scale));
      EXPECT_GE(ring.Inner.Right, ToDevicePixels(centre.X + r, scale));
      EXPECT_LE(ring.Inner.Top, ToDevicePixels(centre.Y - r, scale));
      EXPECT_GE(ring.Inner.Bottom, ToDevicePixels(centre.Y + r, scale));
    }
  }
}

TEST(FocusRing, StandsOutFromTheBoardAtLeastThreeToOne) {
  EXPECT_NEAR(ContrastRatio(Rgb{0, 0, 0}, Rgb{255, 255, 255}), 21.0, 1e-9);
  EXPECT_GE(ContrastRatio(FocusRingColor, BoardColor), 3.0);
}

}  // namespace
}  // namespace gomoku
