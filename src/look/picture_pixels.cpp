/*
 * Rasterises one horizontal band of the board picture into RGBA bytes on the CPU. RenderBand lays
 * a Canvas over the caller's strip and paints the fills, then the discs, each clipped to the
 * band's rows. Coordinates stay those of the whole picture and only At subtracts the band's top,
 * so the same lists serve every band. Discs blend with the bytes already in the strip, so the
 * fills must have covered those pixels first.
 */
#include "look/picture_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gomoku {

namespace {

class Canvas {
 public:
  Canvas(std::int32_t side, double scale, std::int32_t top, std::int32_t rows, BoardStrip& strip)
      : side_(side), top_(top), bottom_(top + rows), scale_(scale) {
    // The buffer only grows, and growing drops the old bytes without copying them. The canvas
    // keeps a bare pointer into it, so the strip must outlive the canvas.
    const std::size_t bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(rows) * 4;
    if (strip.Capacity < bytes) {
      strip.Rgba.reset(new std::uint8_t[bytes]);
      strip.Capacity = bytes;
    }
    rgba_ = strip.Rgba.get();
  }

  void Fill(DeviceRect r, Rgb colour) {
    std::int32_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    // Clamping both ends makes a rectangle outside the band empty: in rows 100 to 150, one
    // spanning 0 to 50 becomes 100 to 100 and is dropped, while 0 to 120 keeps 100 to 120.
    left = std::clamp(left, 0, side_);
    right = std::clamp(right, 0, side_);
    top = std::clamp(top, top_, bottom_);
    bottom = std::clamp(bottom, top_, bottom_);
    if (left >= right || top >= bottom) return;
    // One row pixel by pixel, the others copied from it: the whole background is a third of
    // a million pixels, composed as the page starts, before the browser optimises the code.
    const std::uint8_t pixel[4] = {colour.R, colour.G, colour.B, 255};
    std::uint8_t* first = At(left, top);
    for (std::int32_t x = left; x < right; ++x) std::memcpy(At(x, top), pixel, 4);
    const auto bytes = static_cast<std::size_t>(right - left) * 4;
    for (std::int32_t y = top + 1; y < bottom; ++y) std::memcpy(At(left, y), first, bytes);
  }

  // A solid disc, its edge smoothed by the share of each pixel it covers.
  void Disc(PointF centre, double radius, Rgb colour) {
    const double cx = centre.X * scale_;
    const double cy = centre.Y * scale_;
    const double r = radius * scale_;
    // The spare pixels on each side leave room for the smoothed edge, which reaches half a pixel
    // past the radius. Centre 37.5 and radius 11.5 try pixels 25 to 50.
    const auto first = [&](double v, std::int32_t from) {
      return std::max(from, static_cast<std::int32_t>(v - r) - 1);
    };
    const auto last = [&](double v, std::int32_t to) {
      return std::min(to, static_cast<std::int32_t>(v + r) + 2);
    };
    for (std::int32_t y = first(cy, top_); y < last(cy, bottom_); ++y) {
      for (std::int32_t x = first(cx, 0); x < last(cx, side_); ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // Coverage is estimated from the distance of the pixel's centre: 1 up to half a pixel
        // inside the radius, 0.5 on it, 0 from half a pixel outside.
        const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
        if (cover > 0) Blend(x, y, colour, cover);
      }
    }
  }

 private:
  std::uint8_t* At(std::int32_t x, std::int32_t y) {
    return rgba_ + (static_cast<std::size_t>(y - top_) * static_cast<std::size_t>(side_) +
                    static_cast<std::size_t>(x)) *
                       4;
  }

  void Blend(std::int32_t x, std::int32_t y, Rgb colour, double cover) {
    std::uint8_t* p = At(x, y);
    const auto mix = [cover](std::uint8_t under, std::uint8_t over) {
      // The difference is taken as an int, so it may be negative: 200 under 0 at cover 0.25 gives
      // 150.
      return static_cast<std::uint8_t>(std::lround(under + (over - under) * cover));
    };
    p[0] = mix(p[0], colour.R);
    p[1] = mix(p[1], colour.G);
    p[2] = mix(p[2], colour.B);
    p[3] = 255;
  }

  std::int32_t side_;
  std::int32_t top_;
  std::int32_t bottom_;
  double scale_;
  std::uint8_t* rgba_ = nullptr;
};

}  // namespace

std::int32_t StripRows(std::int32_t side) {
  // A side of 550 takes 2200 bytes a row, so 119 rows fit. The inner max prevents a division by
  // zero, the outer one still gives a row when a single row exceeds the budget.
  const std::size_t row = static_cast<std::size_t>(std::max(side, 1)) * 4;
  return static_cast<std::int32_t>(std::max<std::size_t>(1, StripBytes / row));
}

void RenderBand(const BoardPicture& picture, std::int32_t top, std::int32_t rows,
                BoardStrip& strip) {
  Canvas canvas(picture.Side, picture.Scale, top, rows, strip);
  for (const PictureFill& fill : picture.Fills) canvas.Fill(fill.Rect, fill.Colour);
  for (const PictureDisc& disc : picture.Discs) canvas.Disc(disc.Centre, disc.Radius, disc.Colour);
}

}  // namespace gomoku
