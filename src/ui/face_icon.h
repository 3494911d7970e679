#pragma once

#include <QIcon>
#include <QPixmap>

namespace gomoku {

// The program's picture: a laughing green face on a transparent ground, 16 x 16 in the
// 16 VGA colours.
QPixmap FacePixmap();
QIcon FaceIcon();

}  // namespace gomoku
