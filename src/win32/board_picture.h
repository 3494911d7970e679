#pragma once

#include <windows.h>

#include "look/board_picture.h"

namespace gomoku {

// Renders the board's picture into a window surface of the given size in device pixels:
// black wherever the picture does not reach, its fills in order, then a solid disc for every
// stone. It is drawn off screen and reaches the surface in one copy, so it never shows
// half-drawn.
void PaintBoardPicture(HDC target, SIZE area, const BoardPicture& picture);

}  // namespace gomoku
