#pragma once

#include <cstdint>
#include <optional>

#include "game/board.h"

// The fuzz targets' own judge of fives. It shares nothing with CheckWin (nor with the board's
// direction steps), so a fault there cannot carry the targets' checks along with it: every
// cell is tried as the first of five cells in a row, with the steps written out here.
namespace gomoku::fuzz {

struct LineStep {
  std::int32_t Dx;
  std::int32_t Dy;
};

// Rightwards, downwards and both diagonals: every straight line of the board, once.
inline constexpr LineStep LineSteps[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

inline bool InsideBoard(std::int32_t x, std::int32_t y) {
  return 0 <= x && x < BoardSize && 0 <= y && y < BoardSize;
}

// How many of the five cells from (x, y) along s hold `side`, and where the last other one
// is; a count of -1 when the five do not all lie on the board.
struct FiveCells {
  int Count = -1;
  std::int32_t OtherX = -1, OtherY = -1;
};

inline FiveCells FiveFrom(const BoardArray& board, std::int32_t x, std::int32_t y, LineStep s,
                          CellValue side) {
  FiveCells w;
  if (!InsideBoard(x, y) || !InsideBoard(x + 4 * s.Dx, y + 4 * s.Dy)) return w;
  w.Count = 0;
  for (std::int32_t k = 0; k < 5; ++k) {
    const std::int32_t cx = x + k * s.Dx, cy = y + k * s.Dy;
    if (board[cx][cy] == side) {
      ++w.Count;
    } else {
      w.OtherX = cx;
      w.OtherY = cy;
    }
  }
  return w;
}

// Whether `side` has five (or more) in a row anywhere on the board.
inline bool HasFive(const BoardArray& board, CellValue side) {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (board[x][y] != side) continue;  // a five starts with a stone
      for (LineStep s : LineSteps)
        if (FiveFrom(board, x, y, s, side).Count == 5) return true;
    }
  }
  return false;
}

inline bool HasFive(const BoardArray& board) {
  return HasFive(board, CellPlayer) || HasFive(board, CellComputer);
}

// The first empty cell in scan order (x outer, y inner) where one stone of `side` completes
// five in a row: the one empty cell of five in a row that hold four of its stones.
inline std::optional<Cell> FirstCompletingCell(const BoardArray& board, CellValue side) {
  std::optional<Cell> first;
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      for (LineStep s : LineSteps) {
        const FiveCells w = FiveFrom(board, x, y, s, side);
        if (w.Count != 4 || board[w.OtherX][w.OtherY] != CellEmpty) continue;
        const Cell gap{w.OtherX, w.OtherY};
        if (!first || gap.X < first->X || (gap.X == first->X && gap.Y < first->Y)) first = gap;
      }
    }
  }
  return first;
}

// Whether the win record names five stones of its winner in a row on this board.
inline bool RecordNamesFive(const BoardArray& board, const GameState& record) {
  LineStep s;
  switch (record.WinDir) {
    case DirRight: s = {1, 0}; break;
    case DirDownRight: s = {1, 1}; break;
    case DirDown: s = {0, 1}; break;
    case DirDownLeft: s = {-1, 1}; break;
    default: return false;
  }
  if (record.Winner != CellPlayer && record.Winner != CellComputer) return false;
  return FiveFrom(board, record.WinX, record.WinY, s, record.Winner).Count == 5;
}

}  // namespace gomoku::fuzz
