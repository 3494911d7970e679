#include <QApplication>

#include "qt/main_form.h"

int main(int argc, char* argv[]) {
  // The game takes no options. Qt reads its own from the command line (-stylesheet FILE
  // would open and apply FILE), so it is handed the program's name alone; the platform
  // can still be chosen through Qt's environment variables.
  char name[] = "gomoku";
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name, nullptr};
  int qtArgc = 1;
  QApplication app(qtArgc, qtArgv);
  gomoku::ConfigureApplication();
  gomoku::TMainForm form;
  MainForm = &form;
  form.show();
  return QApplication::exec();
}
