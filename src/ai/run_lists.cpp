#include "ai/run_lists.h"

namespace gomoku {

namespace {

void Append(RunList& list, Cell start, Direction dir) {
  for (RunEntry& e : list) {
    if (e.Dir != DirNone) continue;
    e = {start.X, start.Y, dir};
    return;
  }
}

bool Holds(const BoardArray& board, Cell c, CellValue v) { return OnBoard(c) && At(board, c) == v; }

}  // namespace

void RunLists::Clear() {
  for (RunList* list : {&OwnPairs, &OwnThrees, &RivalThrees})
    for (RunEntry& e : *list) e.Dir = DirNone;
}

void RunLists::AddOwnRun(std::uint8_t length, Cell start, Direction dir) {
  if (length == 2) Append(OwnPairs, start, dir);
  if (length == 3) Append(OwnThrees, start, dir);
}

void RunLists::AddRivalRun(std::uint8_t length, Cell start, Direction dir) {
  if (length == 3) Append(RivalThrees, start, dir);
}

void SurveyLines(const BoardArray& board, RunLists& lists) {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const CellValue v = At(board, {x, y});
      if (v == CellEmpty) continue;
      for (Direction dir : LineDirections) {
        const bool second = Holds(board, Along(x, y, dir, 1), v);
        if (v == CellComputer) {
          if (!second) continue;
          lists.AddOwnRun(2, {x, y}, dir);
          if (Holds(board, Along(x, y, dir, 2), v)) lists.AddOwnRun(3, {x, y}, dir);
        } else if (second && Holds(board, Along(x, y, dir, 2), v)) {
          lists.AddRivalRun(3, {x, y}, dir);
        }
      }
    }
  }
}

}  // namespace gomoku
