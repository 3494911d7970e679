// The window on a screen too small for it: 1024 x 768 at scale 2 leaves 512 x 384 for a
// window of 550 x 570 and more. CTest runs this with Qt's offscreen screen set to that size.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "qt/main_form.h"

namespace gomoku {
namespace {

TEST(SmallScreen, WindowStartsWhereItsMenuCanBeReached) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->availableGeometry().size(), QSize(512, 384))
      << "run with the small screen at scale 2";
  TMainForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QRect area = screen->availableGeometry();
  EXPECT_EQ(form.frameGeometry().topLeft(), area.topLeft());
  EXPECT_TRUE(area.contains(form.menuBar()->mapToGlobal(QPoint(10, 5))));
  EXPECT_EQ(MainFormSeam(form).Board()->size(), QSize(550, 550));
}

}  // namespace
}  // namespace gomoku
