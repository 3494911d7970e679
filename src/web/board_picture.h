#pragma once

#include "look/board_picture.h"
#include "look/picture_pixels.h"

namespace gomoku {

// Renders the board's picture onto the page's canvas, whose backing store is the picture's
// side across. It is written band by band through `strip`, so the page never holds the whole
// picture twice; the browser shows it with the next frame, whole.
void PaintBoardPicture(const BoardPicture& picture, BoardStrip& strip);

}  // namespace gomoku
