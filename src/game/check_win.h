#pragma once

#include "game/board.h"

namespace gomoku {

// Whoever shows the winner's message. It must not return before the user has closed it.
class WinnerAnnouncer {
 public:
  virtual ~WinnerAnnouncer() = default;
  virtual void AnnounceWinner(CellValue winner) = 0;
};

// The one five-in-a-row test. Scans x outer, y inner; each stone is tried as the middle of a
// five horizontally, vertically, along the rising and then the falling diagonal. The first
// hit is announced (when an announcer is given) and then recorded; a miss writes nothing.
// The board is never changed.
bool CheckWin(GameState& game, WinnerAnnouncer* announcer = nullptr);

}  // namespace gomoku
