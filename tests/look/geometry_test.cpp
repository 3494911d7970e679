#include "look/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

TEST(Geometry, GridLinesKeepOneWidthAtEveryScale) {
  struct Row {
    double scale;
    std::int32_t pen;  // every line's width in device pixels
    DeviceSpan first;  // the line at 25
    DeviceSpan last;   // the line at 525
  };
  const Row rows[] = {
      {1.0, 2, {24, 26}, {524, 526}},    // as they have always been
      {2.0, 4, {48, 52}, {1048, 1052}},  // the same at twice the size
      {3.0, 6, {72, 78}, {1572, 1578}},
      {1.25, 3, {30, 33}, {655, 658}},            // 120 DPI
      {1.5, 3, {36, 39}, {786, 789}},             // 144 DPI
      {1.75, 4, {42, 46}, {917, 921}},            // 168 DPI
      {1170.0 / 550, 4, {51, 55}, {1115, 1119}},  // a 390 px phone at 3 device px per CSS px
      {720.0 / 550, 3, {31, 34}, {686, 689}},     // 200 % zoom: 360 CSS px at 2 device px each
      {0.9, 2, {22, 24}, {472, 474}},
      {0.6, 1, {15, 16}, {315, 316}},  // never thinner than one device pixel
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << row.scale);
    EXPECT_EQ(GridPenDevicePixels(row.scale), row.pen);
    const DeviceSpan first = GridLineAcross(GridFirst, row.scale);
    const DeviceSpan last = GridLineAcross(GridLast, row.scale);
    EXPECT_EQ(first.From, row.first.From);
    EXPECT_EQ(first.To, row.first.To);
    EXPECT_EQ(last.From, row.last.From);
    EXPECT_EQ(last.To, row.last.To);
    // Every bar runs from the first line's outer edge to the last one's: square corners.
    EXPECT_EQ(GridLineAlong(row.scale).From, first.From);
    EXPECT_EQ(GridLineAlong(row.scale).To, last.To);

    // Every line the same width, centred on where the scaled line lies to the nearest device
    // pixel; the cells between them take the rounding, one device pixel apart at most.
    const double cell = CellPixels * row.scale;
    DeviceSpan before = first;
    for (std::int32_t at = GridFirst; at <= GridLast; at += CellPixels) {
      SCOPED_TRACE(at);
      const DeviceSpan line = GridLineAcross(at, row.scale);
      EXPECT_EQ(line.To - line.From, row.pen);
      EXPECT_LE(std::abs((line.From + line.To) / 2.0 - at * row.scale), 0.5);
      if (at > GridFirst) {
        EXPECT_GE(line.From - before.From, std::floor(cell));
        EXPECT_LE(line.From - before.From, std::ceil(cell));
      }
      before = line;
    }
  }
}

TEST(FocusRing, FramesTheCellOnItsFourGridBarsAndJustInsideThem) {
  EXPECT_EQ(FocusRing({0, 0}, 1.0).Bars.Outer.Left, 24);
  EXPECT_EQ(FocusRing({0, 0}, 1.0).Bars.Inner.Left, 26);
  EXPECT_EQ(FocusRing({19, 19}, 1.0).Bars.Outer.Right, 526);
  EXPECT_EQ(FocusRing({19, 19}, 1.0).Bars.Inner.Bottom, 524);
  EXPECT_EQ(FocusRing({3, 7}, 2.0).Bars.Outer.Top, 2 * (25 + 25 * 7 - 1));
  EXPECT_EQ(FocusRing({0, 0}, 1.0).Inside.Outer, (DeviceRect{26, 26, 49, 49}));
  EXPECT_EQ(FocusRing({0, 0}, 1.0).Inside.Inner, (DeviceRect{28, 28, 47, 47}));
  for (const double scale : {1.0, 1.25, 1.5, 2.0, 2.13, 3.0}) {
    SCOPED_TRACE(scale);
    for (const Cell c : {Cell{0, 0}, Cell{10, 10}, Cell{19, 4}, Cell{19, 19}}) {
      const RingFrames frames = FocusRing(c, scale);
      const DeviceFrame& ring = frames.Bars;
      const std::int32_t pen = GridPenDevicePixels(scale);
      EXPECT_EQ(frames.Inside.Outer, ring.Inner);
      EXPECT_EQ(frames.Inside.Inner.Left - frames.Inside.Outer.Left, pen);
      EXPECT_EQ(frames.Inside.Outer.Bottom - frames.Inside.Inner.Bottom, pen);
      const DeviceSpan left = GridLineAcross(GridFirst + CellPixels * c.X, scale);
      const DeviceSpan right = GridLineAcross(GridFirst + CellPixels * (c.X + 1), scale);
      const DeviceSpan top = GridLineAcross(GridFirst + CellPixels * c.Y, scale);
      const DeviceSpan bottom = GridLineAcross(GridFirst + CellPixels * (c.Y + 1), scale);
      EXPECT_EQ((std::array{ring.Outer.Left, ring.Inner.Left, ring.Inner.Right, ring.Outer.Right}),
                (std::array{left.From, left.To, right.From, right.To}));
      EXPECT_EQ((std::array{ring.Outer.Top, ring.Inner.Top, ring.Inner.Bottom, ring.Outer.Bottom}),
                (std::array{top.From, top.To, bottom.From, bottom.To}));
    }
  }
}

TEST(Contrast, AsTheWebsAccessibilityGuidelinesMeasureIt) {
  EXPECT_NEAR(ContrastRatio(Rgb{0, 0, 0}, Rgb{255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Rgb{255, 255, 255}, Rgb{0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(BoardColor, BoardColor), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Rgb{0, 0, 255}, BoardColor), 4.79, 0.01);
}

TEST(FocusRing, EachOfItsColoursStandsOutFromWhatItCoversAtLeastThreeToOne) {
  EXPECT_GE(ContrastRatio(FocusRingColor, GridColor), MinimumRingContrast);
  EXPECT_GE(ContrastRatio(FocusRingInnerColor, BoardColor), MinimumRingContrast);
  EXPECT_NEAR(MinimumRingArea(1.0), 29 * 29 - 25 * 25, 1e-9);
  EXPECT_NEAR(MinimumRingArea(2.0), 4 * (29 * 29 - 25 * 25), 1e-9);
}

// The finger's aim must stand out from the board, and never pass for a stone.
TEST(AimMark, StandsOutFromTheBoardAndFromBothStones) {
  EXPECT_GE(ContrastRatio(AimColor, BoardColor), 3.0);
  EXPECT_GE(ContrastRatio(AimColor, PlayerStoneColor), 3.0);
  EXPECT_GE(ContrastRatio(AimColor, ComputerStoneColor), 3.0);
}

}  // namespace
}  // namespace gomoku
