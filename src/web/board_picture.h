#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/board.h"

namespace gomoku {

// The board's picture as RGBA bytes, row by row, `Side` device pixels across.
struct BoardPixels {
  std::int32_t Side = 0;
  std::unique_ptr<std::uint8_t[]> Rgba;
};

// The whole board picture, `side` device pixels across: background,
// 21 + 21 grid lines and a solid disc for every stone, composed at side / 550 device pixels
// per window pixel so it stays sharp on dense screens. With `aim`, the row and column of the
// cell a finger would play are marked under the grid; with `ring`, the keyboard cursor's ring
// frames that cell over the grid and under the stones. Every pixel is written, so a new size
// takes fresh bytes left as they come rather than clearing a megabyte first.
void ComposeBoard(const BoardArray& board, std::int32_t side, BoardPixels& picture,
                  std::optional<Cell> aim = std::nullopt, std::optional<Cell> ring = std::nullopt);

}  // namespace gomoku
