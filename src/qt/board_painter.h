#pragma once

#include <QImage>

#include "game/board.h"

namespace gomoku {

// The whole picture of the board: background, 21 + 21 grid lines and a solid disc for every
// stone. Composed at the screen's pixel ratio so it stays sharp on dense screens. With a
// ring cell, the keyboard cursor's ring frames that cell.
QImage ComposeBoard(const BoardArray& board, qreal devicePixelRatio, const Cell* ring = nullptr);

}  // namespace gomoku
