#include <gtest/gtest.h>

#include <QApplication>

#include "qt/main_form.h"

// One application object for every test of the window, as the program has.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // No display is needed: the window is drawn on Qt's offscreen screen unless told otherwise.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  gomoku::ConfigureApplication();
  return RUN_ALL_TESTS();
}
