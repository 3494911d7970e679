#pragma once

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

static_assert(PicturePixels == 550 && GridLast == 525);

}  // namespace gomoku
