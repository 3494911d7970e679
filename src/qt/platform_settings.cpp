#include "qt/platform_settings.h"

#include <QByteArray>
#include <QtGlobal>

namespace gomoku {

void SetWaylandFrameTimeout() {
  if (qEnvironmentVariableIsEmpty("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT")) {
    qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArray("0"));
  }
}

}  // namespace gomoku
