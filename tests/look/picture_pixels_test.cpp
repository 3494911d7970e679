#include "look/picture_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "look/colours.h"
#include "look/geometry.h"

namespace gomoku {
namespace {

// The whole picture, `rows` rows to a band, laid end to end.
std::vector<std::uint8_t> Composed(const BoardArray& board, std::int32_t side, std::int32_t rows,
                                   std::optional<Cell> aim, std::optional<Cell> ring) {
  std::vector<std::uint8_t> whole(static_cast<std::size_t>(side) * side * 4);
  const BoardPicture picture =
      ComposeBoardPicture(board, static_cast<double>(side) / PicturePixels, aim, ring);
  BoardStrip strip;
  for (std::int32_t top = 0; top < side; top += rows) {
    const std::int32_t n = std::min(rows, side - top);
    RenderBand(picture, top, n, strip);
    std::memcpy(&whole[static_cast<std::size_t>(top) * side * 4], strip.Rgba.get(),
                static_cast<std::size_t>(n) * side * 4);
  }
  return whole;
}

Rgb PixelAt(const std::vector<std::uint8_t>& rgba, std::int32_t side, PointF window) {
  const double scale = static_cast<double>(side) / PicturePixels;
  const auto x = static_cast<std::size_t>(window.X * scale);
  const auto y = static_cast<std::size_t>(window.Y * scale);
  const std::uint8_t* p = &rgba[(y * static_cast<std::size_t>(side) + x) * 4];
  return {p[0], p[1], p[2]};
}

// Stones every other cell, both colours, so that discs straddle every band's edge.
BoardArray Crowded() {
  BoardArray board{};
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if ((x + y) % 2 == 0) At(board, {x, y}) = (x % 3 == 0) ? CellPlayer : CellComputer;
    }
  }
  return board;
}

// Composed band by band, the picture is the one composed in one piece: no seam, no row lost
// or written twice, at whole and fractional pixel ratios and band heights down to one row.
TEST(BoardPicture, BandsMakeTheSamePictureAsOnePiece) {
  const BoardArray board = Crowded();
  const Cell aim{7, 12};
  const Cell ring{3, 4};
  for (const std::int32_t side : {550, 1100, 1172, 1650}) {
    SCOPED_TRACE(side);
    const std::vector<std::uint8_t> whole = Composed(board, side, side, aim, ring);
    // The one piece is the board, not just equal to itself.
    EXPECT_EQ(PixelAt(whole, side, {2, 2}), BoardColor);
    EXPECT_EQ(PixelAt(whole, side, DiscCentre({0, 0})), PlayerStoneColor);
    EXPECT_EQ(PixelAt(whole, side, DiscCentre({1, 1})), ComputerStoneColor);
    EXPECT_EQ(PixelAt(whole, side, DiscCentre({7, 12})), AimColor);
    for (const std::int32_t rows : {1, 7, 100, StripRows(side)}) {
      SCOPED_TRACE(rows);
      EXPECT_TRUE(Composed(board, side, rows, aim, ring) == whole);
    }
  }
}

TEST(BoardPicture, ABandStaysWithinItsBytesAtAnyRatio) {
  for (const std::int32_t side : {1, 550, 1172, 1650, 5500, 70000}) {
    const std::int32_t rows = StripRows(side);
    EXPECT_GE(rows, 1) << side;
    if (side * 4 <= static_cast<std::int32_t>(StripBytes)) {
      EXPECT_LE(static_cast<std::size_t>(rows) * side * 4, StripBytes) << side;
    }
  }
}

}  // namespace
}  // namespace gomoku
