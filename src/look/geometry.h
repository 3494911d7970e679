#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/board.h"

// The board picture in window pixels at scale 1: twenty 25 px squares inside a 25 px margin.
// Clicks are mapped and stones are drawn by the same numbers, on every front-end.
namespace gomoku {

inline constexpr std::int32_t Margin = 25;
inline constexpr std::int32_t CellPixels = 25;
inline constexpr std::int32_t GridFirst = Margin;
inline constexpr std::int32_t GridLast = Margin + BoardSize * CellPixels;
inline constexpr std::int32_t PicturePixels = 2 * Margin + BoardSize * CellPixels;
inline constexpr std::int32_t GridPenPixels = 2;
// A 5 px ellipse under an 18 px pen: a solid disc 23 px across.
inline constexpr double DiscDiameter = 23.0;

struct PointF {
  double X;
  double Y;
};

// The middle of cell c's square, where its disc is centred.
constexpr PointF DiscCentre(Cell c) {
  return {GridFirst + CellPixels * (c.X + 0.5), GridFirst + CellPixels * (c.Y + 0.5)};
}

// The cell whose square holds window pixel (x, y). Division truncates toward zero, so the
// margin left of and above the grid still gives column and row 0, while pixel 0 gives -1 and
// 525 or more gives 20: the caller drops what lies off the board.
constexpr Cell CellAtPixel(std::int32_t x, std::int32_t y) {
  return {(x - Margin) / CellPixels, (y - Margin) / CellPixels};
}

static_assert(PicturePixels == 550 && GridLast == 525);

// Device pixels. Every front-end draws the picture above at `scale` device pixels per window
// pixel (the desktop's DPI / 96, Qt's or the browser's device-pixel ratio, times any layout
// scale) and brings input back through the same scale.

// 96 DPI is scale 1 on every desktop.
constexpr double ScaleForDpi(std::uint32_t dpi) { return dpi / 96.0; }

// A window-pixel length or position to the nearest device pixel, halves away from zero.
inline std::int32_t ToDevicePixels(double window, double scale) {
  return static_cast<std::int32_t>(std::lround(window * scale));
}

// A device position to the window pixel it lies in, rounding down as the squares do. The
// small allowance keeps an exact boundary (device 125 at 100 DPI is window 120) from falling
// to the pixel before through the rounding of the scale.
inline std::int32_t ToWindowPixel(double device, double scale) {
  return static_cast<std::int32_t>(std::floor(device / scale + 1e-9));
}

// Device pixels From up to, not including, To.
struct DeviceSpan {
  std::int32_t From;
  std::int32_t To;
};

// The grid at a scale, for front-ends that fill it as rectangles. Every line is a bar of the
// same whole number of device pixels, the 2 px pen scaled and rounded, centred on where the
// scaled line lies and rounded to a whole device pixel: at a fractional scale the cells between
// the lines differ by a device pixel, never the lines themselves. GridLineAcross is the bar's
// width for the line at window pixel `at`; every bar runs the length of GridLineAlong, from the
// first line's outer edge to the last one's, so the corners close square.
inline std::int32_t GridPenDevicePixels(double scale) {
  return std::max(1, ToDevicePixels(GridPenPixels, scale));
}
inline DeviceSpan GridLineAcross(std::int32_t at, double scale) {
  const std::int32_t width = GridPenDevicePixels(scale);
  const auto from = static_cast<std::int32_t>(std::lround(at * scale - width / 2.0));
  return {from, from + width};
}
inline DeviceSpan GridLineAlong(double scale) {
  return {GridLineAcross(GridFirst, scale).From, GridLineAcross(GridLast, scale).To};
}

// A rectangle in window pixels; right and bottom not included.
struct RectI {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Right;
  std::int32_t Bottom;
  friend bool operator==(const RectI&, const RectI&) = default;
};

// Cell c's square, from the grid line left of and above it to the one right of and below it.
constexpr RectI CellSquare(Cell c) {
  return {GridFirst + c.X * CellPixels, GridFirst + c.Y * CellPixels,
          GridFirst + (c.X + 1) * CellPixels, GridFirst + (c.Y + 1) * CellPixels};
}

// The aim mark while a finger rests on cell c: its row's and its column's squares across the
// grid, in window pixels, so the finger covering the cell itself still leaves the mark in view.
constexpr RectI AimRow(Cell c) {
  return {GridFirst, CellSquare(c).Top, GridLast, CellSquare(c).Bottom};
}
constexpr RectI AimColumn(Cell c) {
  return {CellSquare(c).Left, GridFirst, CellSquare(c).Right, GridLast};
}

// The keyboard cursor's ring around cell c: the four grid bars that frame its square, and a
// frame of the same width just inside them, so it is seen at a glance at every scale. Painted
// over the grid and under the discs, its outer frame meets a stone just where the grid does.
// Each frame lies between Outer and Inner, in device pixels.
using DeviceRect = RectI;  // right and bottom not included
struct DeviceFrame {
  DeviceRect Outer;
  DeviceRect Inner;
};
struct RingFrames {
  DeviceFrame Bars;    // the grid bars, recoloured
  DeviceFrame Inside;  // the frame within them
};
inline RingFrames FocusRing(Cell c, double scale) {
  const RectI square = CellSquare(c);
  const DeviceSpan left = GridLineAcross(square.Left, scale);
  const DeviceSpan right = GridLineAcross(square.Right, scale);
  const DeviceSpan top = GridLineAcross(square.Top, scale);
  const DeviceSpan bottom = GridLineAcross(square.Bottom, scale);
  const DeviceRect bars{left.From, top.From, right.To, bottom.To};
  const DeviceRect within{left.To, top.To, right.From, bottom.From};
  const std::int32_t w = GridPenDevicePixels(scale);
  return {{bars, within},
          {within, {within.Left + w, within.Top + w, within.Right - w, within.Bottom - w}}};
}

// What a ring must change to be seen (WCAG 2.2's focus appearance): at least as many device
// pixels as a 2 px frame around the cell's square at scale 1 covers, scaled with the picture.
inline double MinimumRingArea(double scale) {
  const double side = CellPixels * scale;
  const double frame = 2 * scale;
  return (side + 2 * frame) * (side + 2 * frame) - side * side;
}
// ... each of them by at least this contrast with what it was.
inline constexpr double MinimumRingContrast = 3.0;

// A frame as the four bars a front-end fills: top, bottom, left, right.
inline std::array<DeviceRect, 4> FrameBars(const DeviceFrame& f) {
  const DeviceRect& o = f.Outer;
  const DeviceRect& i = f.Inner;
  return {
      DeviceRect{o.Left, o.Top, o.Right, i.Top}, DeviceRect{o.Left, i.Bottom, o.Right, o.Bottom},
      DeviceRect{o.Left, i.Top, i.Left, i.Bottom}, DeviceRect{i.Right, i.Top, o.Right, i.Bottom}};
}

}  // namespace gomoku
