#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/board.h"

namespace gomoku {

// A band of the board's picture as RGBA bytes, row by row; the band's bytes are reused from
// one band to the next.
struct BoardStrip {
  std::unique_ptr<std::uint8_t[]> Rgba;
  std::size_t Capacity = 0;  // bytes held by Rgba
};

// The rows of a band at most this many bytes: the picture is composed and handed to the
// canvas band by band, so that only a band, not the whole picture (a megabyte at pixel ratio
// 1, nine on a phone), is ever written in the game's memory.
inline constexpr std::size_t StripBytes = 256 * 1024;
std::int32_t StripRows(std::int32_t side);

// Rows top .. top + rows of the whole board picture, `side` device pixels across: background,
// 21 + 21 grid lines and a solid disc for every stone, composed at side / 550 device pixels
// per window pixel so it stays sharp on dense screens. With `aim`, the row and column of the
// cell a finger would play are marked under the grid; with `ring`, the keyboard cursor's ring
// frames that cell over the grid and under the stones. Every pixel of the band is written, so
// new bytes are taken as they come rather than cleared first.
void ComposeBoard(const BoardArray& board, std::int32_t side, std::int32_t top, std::int32_t rows,
                  BoardStrip& strip, std::optional<Cell> aim = std::nullopt,
                  std::optional<Cell> ring = std::nullopt);

}  // namespace gomoku
