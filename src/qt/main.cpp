#include <QApplication>

#include "qt/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  gomoku::ConfigureApplication();
  gomoku::TMainForm form;
  MainForm = &form;
  form.show();
  return QApplication::exec();
}
