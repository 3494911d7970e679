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
// The sizes the desktop's icon theme gets; the running window carries only the small ones,
// since every size it carries is drawn and sent to the window system at start-up.
inline constexpr int ThemeFaceSizes[] = {32, 48, 64, 128, 256};
inline constexpr int WindowFaceSizes[] = {32, 48};

// The face for the application's windows: 16, 32 and 48 pixels.
QIcon FaceIcon();

}  // namespace gomoku
