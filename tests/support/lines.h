#pragma once

#include <vector>

#include "game/board.h"

namespace gomoku::testing {

// n cells from (x, y) along dir.
inline std::vector<Cell> Line(std::int32_t x, std::int32_t y, Direction dir, int n) {
  std::vector<Cell> cells;
  for (int k = 0; k < n; ++k) cells.push_back(Along(x, y, dir, k));
  return cells;
}

inline void Put(GameState& g, const std::vector<Cell>& cells, CellValue v) {
  for (Cell c : cells) g.At(c) = v;
}

}  // namespace gomoku::testing
