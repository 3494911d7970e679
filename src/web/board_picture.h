#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board.h"

namespace gomoku {

// The whole board picture as RGBA bytes, row by row, `side` device pixels across: background,
// 21 + 21 grid lines and a solid disc for every stone, composed at side / 550 device pixels
// per window pixel so it stays sharp on dense screens. With `aim`, the row and column of the
// cell a finger would play are marked under the grid; with `ring`, the keyboard cursor's ring
// frames that cell over the grid and under the stones. `rgba` is resized to fit.
void ComposeBoard(const BoardArray& board, std::int32_t side, std::vector<std::uint8_t>& rgba,
                  std::optional<Cell> aim = std::nullopt, std::optional<Cell> ring = std::nullopt);

}  // namespace gomoku
