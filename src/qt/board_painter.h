#pragma once

#include <QImage>

#include "game/board.h"

namespace gomoku {

// The whole picture of the board: background, 21 + 21 grid lines and a solid disc for every
// stone. Composed at the screen's pixel ratio so it stays sharp on dense screens.
QImage ComposeBoard(const BoardArray& board, qreal devicePixelRatio);

// The keyboard cursor's ring around cell c, on a picture from ComposeBoard.
void DrawFocusRing(QImage& picture, Cell c);

}  // namespace gomoku
