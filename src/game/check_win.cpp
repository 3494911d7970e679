#include "game/check_win.h"

namespace gomoku {

namespace {

// The order of the tests decides which five is recorded when one stone is the middle of
// several; the first stone of each five lies two steps back along its direction.
constexpr Direction MiddleStoneTests[] = {DirRight, DirDown, DirDownLeft, DirDownRight};

}  // namespace

bool CheckWin(GameState& game, WinnerAnnouncer* announcer) {
  const BoardArray& b = game.Board;
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const CellValue v = At(b, {x, y});
      if (v != CellPlayer && v != CellComputer) continue;
      for (Direction dir : MiddleStoneTests) {
        const Cell first = Along(x, y, dir, -2);
        const Cell last = Along(x, y, dir, 2);
        if (!OnBoard(first) || !OnBoard(last)) continue;
        bool five = true;
        for (std::int32_t k : {-2, -1, 1, 2}) {
          if (At(b, Along(x, y, dir, k)) != v) {
            five = false;
            break;
          }
        }
        if (!five) continue;
        if (announcer != nullptr) announcer->AnnounceWinner(v);
        game.Winner = v;
        game.WinX = first.X;
        game.WinY = first.Y;
        game.WinDir = dir;
        return true;
      }
    }
  }
  return false;
}

}  // namespace gomoku
