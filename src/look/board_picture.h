#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board.h"
#include "look/colours.h"
#include "look/geometry.h"

// The board's picture at a scale, composed once for every edition: rectangles filled in
// device pixels, then solid discs. Each edition only renders it (QPainter, GDI, the page's
// pixel writer), each with its own way of smoothing a disc's edge.
namespace gomoku {

struct PictureFill {
  DeviceRect Rect;
  Rgb Colour;
};

// Centre and radius in window pixels: each renderer scales them itself, so that a disc's edge
// is its own toolkit's circle at that size.
struct PictureDisc {
  PointF Centre;
  double Radius;
  Rgb Colour;
};

struct BoardPicture {
  double Scale = 1;
  std::int32_t Side = PicturePixels;  // device pixels across
  std::vector<PictureFill> Fills;     // in order: background, aim, grid, ring
  std::vector<PictureDisc> Discs;     // the stones, over all of the fills
};

// The picture of `board` at `scale` device pixels per window pixel. With `aim`, the row and
// column a finger would play are marked under the grid; with `ring`, the keyboard cursor's
// ring frames that cell over the grid and under the stones. The grid's bars are all one
// width at every scale (GridLineAcross).
BoardPicture ComposeBoardPicture(const BoardArray& board, double scale,
                                 std::optional<Cell> aim = std::nullopt,
                                 std::optional<Cell> ring = std::nullopt);

}  // namespace gomoku
