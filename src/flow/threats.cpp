#include "flow/threats.h"

#include <algorithm>

namespace gomoku {

namespace {

// How many stones of `side` stand in an unbroken run through c along `dir`, c counted.
std::int32_t RunThrough(const BoardArray& board, Cell c, Direction dir, CellValue side) {
  std::int32_t run = 1;
  for (const std::int32_t way : {-1, 1}) {
    for (std::int32_t k = 1;; ++k) {
      const Cell next = Along(c.X, c.Y, dir, way * k);
      if (!OnBoard(next) || At(board, next) != side) break;
      ++run;
    }
  }
  return run;
}

// The empty cells within four of c along `dir` (c's own line, both ways).
std::vector<Cell> EmptyNear(const BoardArray& board, Cell c, Direction dir) {
  std::vector<Cell> cells;
  for (std::int32_t k = -4; k <= 4; ++k) {
    const Cell e = Along(c.X, c.Y, dir, k);
    if (k != 0 && OnBoard(e) && At(board, e) == CellEmpty) cells.push_back(e);
  }
  return cells;
}

// The empty cells on c's line that would each complete five through c.
std::int32_t FivesThrough(BoardArray& board, Cell c, Direction dir, CellValue side) {
  std::int32_t count = 0;
  for (const Cell e : EmptyNear(board, c, dir)) {
    At(board, e) = side;
    count += RunThrough(board, c, dir, side) >= 5;
    At(board, e) = CellEmpty;
  }
  return count;
}

}  // namespace

std::vector<texts::Threat> ThreatsOf(const BoardArray& board, Cell c) {
  std::vector<texts::Threat> threats;
  if (!OnBoard(c)) return threats;
  const CellValue side = At(board, c);
  if (side == CellEmpty) return threats;
  for (const Direction dir : LineDirections) {
    if (RunThrough(board, c, dir, side) >= 5) return {};
  }
  BoardArray trial = board;
  for (const Direction dir : LineDirections) {
    if (const std::int32_t fives = FivesThrough(trial, c, dir, side); fives > 0) {
      threats.push_back(fives > 1 ? texts::Threat::OpenFour : texts::Threat::Four);
      continue;
    }
    for (const Cell e : EmptyNear(trial, c, dir)) {
      At(trial, e) = side;
      const bool openFour = FivesThrough(trial, c, dir, side) > 1;
      At(trial, e) = CellEmpty;
      if (openFour) {
        threats.push_back(texts::Threat::OpenThree);
        break;
      }
    }
  }
  std::sort(threats.begin(), threats.end());
  return threats;
}

}  // namespace gomoku
