#include <QApplication>

#include "ui/face_icon.h"
#include "ui/main_form.h"
#include "ui/texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(gomoku::texts::ApplicationTitle());
  QApplication::setWindowIcon(gomoku::FaceIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("com.direra.gomoku"));
  gomoku::TMainForm form;
  MainForm = &form;
  form.show();
  return QApplication::exec();
}
