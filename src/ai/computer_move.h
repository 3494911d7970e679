#pragma once

#include "game/board.h"
#include "game/random_source.h"

namespace gomoku {

// The computer's move: one CellComputer stone on an empty cell, chosen by a fixed cascade
// of rules, else the drawn-and-drifted fallback cell. Call it only on a board without a five.
// A board with no empty cell is left as it is. Nothing is kept between calls and nothing is
// allocated on the heap.
void ComputerMove(GameState& game, RandomSource& random);

}  // namespace gomoku
