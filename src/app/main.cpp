#include <QApplication>

#include "ui/face_icon.h"
#include "ui/main_form.h"
#include "ui/texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(gomoku::texts::ApplicationTitle());
  QApplication::setWindowIcon(gomoku::FaceIcon());
  gomoku::TMainForm form;
  MainForm = &form;
  form.show();
  return QApplication::exec();
}
