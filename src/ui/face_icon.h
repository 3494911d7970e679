#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace gomoku {

// The program's picture: a laughing green face on a transparent ground, 16 x 16 in the
// 16 VGA colours.
QPixmap FacePixmap();

// The same face drawn at a larger size, so menus and task bars need not blow up 16 pixels.
QImage DrawFace(int size);
inline constexpr int LargeFaceSizes[] = {32, 48, 64, 128, 256};

// Every size of the face, for the window and the application.
QIcon FaceIcon();

}  // namespace gomoku
