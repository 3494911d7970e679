#pragma once

#include <windows.h>

#include "game/board.h"

namespace gomoku {

// Paints the whole board into a window surface of the given size in device pixels: black
// ground, the board's square, 21 + 21 grid lines and a solid disc for every stone. The
// picture is composed off screen at the window's resolution (dpi; 96 is scale 1) and
// reaches the surface in one copy, so it never shows half-drawn and stays sharp. With a
// ring cell, the keyboard cursor's ring is drawn around it.
void PaintBoardPicture(HDC target, SIZE area, const BoardArray& board, UINT dpi,
                       const Cell* ring = nullptr);

}  // namespace gomoku
