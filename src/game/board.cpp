#include "game/board.h"

#include <cstdio>
#include <cstdlib>

namespace gomoku {

void OffBoard(Cell c) {
  std::fprintf(stderr, "board access off the board at (%d, %d)\n", int(c.X), int(c.Y));
  std::abort();
}

bool HasEmptyCell(const BoardArray& board) {
  for (const auto& column : board)
    for (CellValue v : column)
      if (v == CellEmpty) return true;
  return false;
}

}  // namespace gomoku
