#pragma once

#include <cstdint>
#include <vector>

#include "game/board.h"

namespace gomoku {

// The whole board picture as RGBA bytes, row by row, `side` device pixels across: background,
// 21 + 21 grid lines and a solid disc for every stone, composed at side / 550 device pixels
// per window pixel so it stays sharp on dense screens. `rgba` is resized to fit.
void ComposeBoard(const BoardArray& board, std::int32_t side, std::vector<std::uint8_t>& rgba);

// The keyboard cursor's ring around cell c, over the grid bars of a picture ComposeBoard made.
void DrawFocusRing(Cell c, std::int32_t side, std::vector<std::uint8_t>& rgba);

}  // namespace gomoku
