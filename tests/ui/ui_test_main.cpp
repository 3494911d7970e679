#include <gtest/gtest.h>

#include <QApplication>

#include "ui/face_icon.h"
#include "ui/texts.h"

// One application object for every test of the window, as the program has.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(gomoku::texts::ApplicationTitle());
  QApplication::setWindowIcon(gomoku::FaceIcon());
  return RUN_ALL_TESTS();
}
