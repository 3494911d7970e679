#pragma once

#include <QColor>
#include <QImage>

#include "flow/game_flow.h"
#include "game/board.h"

namespace gomoku {

inline const QColor BoardColor{200, 200, 0};
inline constexpr int PicturePixels = GameFlow::PicturePixels;

// The whole picture of the board: background, 21 + 21 grid lines and a solid disc for every
// stone. Composed at the screen's pixel ratio so it stays sharp on dense screens.
QImage ComposeBoard(const BoardArray& board, qreal devicePixelRatio);

}  // namespace gomoku
