#pragma once

#include <optional>

#include "ai/run_lists.h"
#include "game/board.h"
#include "game/random_source.h"

namespace gomoku {

// The pieces of the computer's move, each usable on its own. A rule yields an empty cell
// or nothing; within a rule the first hit in scan order (or list order) wins.

// A random empty cell of the central block x, y in 5..14, x drawn first, both drawn again
// while the cell is taken. A block with no empty cell gives the first empty cell of the
// board instead, with no draw. The board must hold an empty cell.
Cell DrawFallback(const BoardArray& board, RandomSource& random);

// Moves the candidate next to the computer's stones, one stone at a time in scan order.
Cell DriftToOwnStones(const BoardArray& board, Cell candidate);

// Decisive moves by trial: the first empty cell where one stone of the side makes five.
// Trials go through CheckWin, so a yielding trial leaves its five in the win record.
std::optional<Cell> WinRule(GameState& game);
std::optional<Cell> BlockRule(GameState& game);

// The gap of a split three of `side` (S S . S or S . S S, open at both ends).
std::optional<Cell> SplitThreeRule(const BoardArray& board, CellValue side);

// Run extension over the survey's lists.
std::optional<Cell> OwnThreeRule(const BoardArray& board, const RunList& ownThrees);
std::optional<Cell> RivalThreeRule(const BoardArray& board, const RunList& rivalThrees);
std::optional<Cell> OwnPairRule(const BoardArray& board, const RunList& ownPairs);

}  // namespace gomoku
