#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "look/board_picture.h"

// The board's picture as plain pixels, for a screen that takes nothing else (the page's
// canvas). Plain C++, so tests and benchmarks read it without a browser.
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

// Rows top .. top + rows of `picture` as pixels: its fills in order, then its discs, each
// disc's edge smoothed by the share of each pixel it covers. Every pixel of the band is
// written, so new bytes are taken as they come rather than cleared first.
void RenderBand(const BoardPicture& picture, std::int32_t top, std::int32_t rows,
                BoardStrip& strip);

}  // namespace gomoku
