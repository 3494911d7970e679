#pragma once

#include <vector>

#include "game/board.h"
#include "look/texts.h"

namespace gomoku {

// The shapes the stone on `c` makes with its own side's stones, one for each of the four
// lines through it that has one, strongest first. A line is a four when empty cells would
// give it five through `c` (two such cells: an open four), and an open three when one more
// stone on it would make an open four through `c`. A stone that made five makes no threat:
// the five is said instead. An empty `c` makes nothing.
std::vector<texts::Threat> ThreatsOf(const BoardArray& board, Cell c);

}  // namespace gomoku
