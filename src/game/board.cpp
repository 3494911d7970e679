#include "game/board.h"

namespace gomoku {

bool HasEmptyCell(const BoardArray& board) {
  for (const auto& column : board)
    for (CellValue v : column)
      if (v == CellEmpty) return true;
  return false;
}

}  // namespace gomoku
