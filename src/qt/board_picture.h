#pragma once

#include <QImage>

#include "look/board_picture.h"

namespace gomoku {

// The board's picture as an image at the picture's scale, which it takes as its pixel ratio
// so it stays sharp on dense screens.
QImage RenderBoard(const BoardPicture& picture);

}  // namespace gomoku
