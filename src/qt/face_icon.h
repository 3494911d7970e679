#pragma once

#include <QIcon>
#include <QImage>

namespace gomoku {

// The face of look/face_picture.h at size x size pixels (a multiple of 16).
QImage FaceImageQt(int size);

// The sizes the window carries: every size is sent to the window system at start-up, and
// the desktop's menus and task bars take larger ones from the installed icon theme.
inline constexpr int WindowFaceSizes[] = {16, 32, 48};

// The face for the application's windows.
QIcon FaceIcon();

}  // namespace gomoku
