// The board's picture as every edition renders it: what is filled, in what order.
#include "look/board_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_support.h"

namespace gomoku {
namespace {

// The fills alone, painted in order, as every edition paints them.
std::vector<Rgb> Fill(const BoardPicture& p) {
  // Every pixel starts as WindowColor, so a spot that no fill covers keeps that colour.
  std::vector<Rgb> pixels(static_cast<std::size_t>(p.Side) * p.Side, WindowColor);
  for (const PictureFill& f : p.Fills) {
    // Right and Bottom are exclusive, and clamping to the picture keeps a fill that reaches past
    // an edge from writing outside the vector.
    for (std::int32_t y = std::max(0, f.Rect.Top); y < std::min(p.Side, f.Rect.Bottom); ++y) {
      for (std::int32_t x = std::max(0, f.Rect.Left); x < std::min(p.Side, f.Rect.Right); ++x) {
        pixels[static_cast<std::size_t>(y) * p.Side + x] = f.Colour;
      }
    }
  }
  return pixels;
}

TEST(BoardPicture, BackgroundThenAimThenGridThenRingThenStones) {
  BoardArray board{};
  At(board, {0, 0}) = CellPlayer;
  At(board, {19, 19}) = CellComputer;
  const BoardPicture p = ComposeBoardPicture(board, 2.0, Cell{4, 5}, Cell{6, 7});
  EXPECT_EQ(p.Side, 1100);
  // One background, two aim bands, 21 grid lines each way and four bars for each of the ring's two
  // frames: 53 fills, with the groups starting at indices 0, 1, 3, 45 and 49.
  ASSERT_EQ(p.Fills.size(), 1u + 2 + 42 + 8);
  EXPECT_EQ(p.Fills[0].Rect, (DeviceRect{0, 0, 1100, 1100}));
  EXPECT_EQ(p.Fills[0].Colour, BoardColor);
  EXPECT_EQ(p.Fills[1].Colour, AimColor);
  EXPECT_EQ(p.Fills[1].Rect, (DeviceRect{50, 2 * 150, 1050, 2 * 175}));  // row 5 across
  EXPECT_EQ(p.Fills[2].Rect, (DeviceRect{2 * 125, 50, 2 * 150, 1050}));  // column 4 down
  for (std::size_t i = 3; i < 45; ++i) EXPECT_EQ(p.Fills[i].Colour, GridColor);
  for (std::size_t i = 45; i < 49; ++i) EXPECT_EQ(p.Fills[i].Colour, FocusRingColor);
  for (std::size_t i = 49; i < 53; ++i) EXPECT_EQ(p.Fills[i].Colour, FocusRingInnerColor);
  ASSERT_EQ(p.Discs.size(), 2u);
  EXPECT_EQ(p.Discs[0].Colour, PlayerStoneColor);
  EXPECT_EQ(p.Discs[1].Colour, ComputerStoneColor);
  // Discs stay in window pixels even at scale 2, unlike the fills: 25 + 25 * 19 + 12.5 = 512.5.
  EXPECT_DOUBLE_EQ(p.Discs[1].Centre.X, 512.5);
  EXPECT_DOUBLE_EQ(p.Discs[1].Radius, 11.5);

  const BoardPicture plain = ComposeBoardPicture(BoardArray{}, 1.0);
  EXPECT_EQ(plain.Fills.size(), 43u);
  EXPECT_TRUE(plain.Discs.empty()) << "an empty cell has no disc";
}

// The ring is seen at a glance: enough pixels change, each by enough contrast.
TEST(BoardPicture, TheRingChangesEnoughPixelsByEnoughAtEveryScale) {
  for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 3.0}) {
    for (const Cell c : {Cell{0, 0}, Cell{10, 10}, Cell{19, 19}, Cell{0, 19}}) {
      SCOPED_TRACE(std::to_string(scale) + " at " + std::to_string(c.X) + "," +
                   std::to_string(c.Y));
      const std::vector<Rgb> before = Fill(ComposeBoardPicture(BoardArray{}, scale));
      const std::vector<Rgb> after = Fill(ComposeBoardPicture(BoardArray{}, scale, {}, c));
      double changed = 0;
      // 21 is the highest contrast ratio there is. If nothing changed it would stay 21 and pass,
      // so the area check has to catch a missing ring.
      double weakest = 21;
      for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        ++changed;
        weakest = std::min(weakest, ContrastRatio(before[i], after[i]));
      }
      // At scale 1 the frames change 27 * 27 - 23 * 23 = 200 and 23 * 23 - 19 * 19 = 168 pixels:
      // 368, where 29 * 29 - 25 * 25 = 216 are required.
      EXPECT_GE(changed, MinimumRingArea(scale));
      EXPECT_GE(weakest, MinimumRingContrast);
    }
  }
}

}  // namespace
}  // namespace gomoku
