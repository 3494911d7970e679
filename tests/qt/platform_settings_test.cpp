#include "qt/platform_settings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace gomoku {
namespace {

// The README promises the frame-callback timeout is turned off unless the user set it.
TEST(WaylandFrameTimeout, OffUnlessTheUserSetItAndThenTheirs) {
  const QByteArray before = qgetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT");
  const bool wasSet = qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT");

  qunsetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT");
  SetWaylandFrameTimeout();
  EXPECT_EQ(qgetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"), "0");

  qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArray("250"));
  SetWaylandFrameTimeout();
  EXPECT_EQ(qgetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"), "250") << "the user's value stays";

  qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArray());
  SetWaylandFrameTimeout();
  EXPECT_EQ(qgetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"), "0") << "an empty value is no value";

  if (wasSet) {
    qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", before);
  } else {
    qunsetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT");
  }
}

}  // namespace
}  // namespace gomoku
