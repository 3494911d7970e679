#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qt/main_form.h"
#include "qt/platform_settings.h"

namespace {

// Qt ends the program with a fatal message (and SIGABRT, advising a reinstall) when no
// platform plugin can reach a display, and the libraries below it (Xlib, libwayland)
// print their own complaints straight to stderr on the way. Both happen while the
// application object is built, so until it stands stderr goes to memory: a fatal message
// becomes one plain line and exit status 1; otherwise what was written is passed on once
// the display is open.
QtMessageHandler qtHandler = nullptr;
int realStderr = -1;
int heldStderr = -1;

void HoldStderr() {
  std::fflush(stderr);
  realStderr = dup(STDERR_FILENO);
  heldStderr = memfd_create("gomoku-startup-stderr", MFD_CLOEXEC);
  if (realStderr < 0 || heldStderr < 0 || dup2(heldStderr, STDERR_FILENO) < 0) {
    if (realStderr >= 0) close(realStderr);
    if (heldStderr >= 0) close(heldStderr);
    realStderr = heldStderr = -1;  // not held: messages still reach the terminal
  }
}

// Puts stderr back; with passOn, what was written to it meanwhile is copied out.
void ReleaseStderr(bool passOn) {
  if (realStderr < 0) return;
  std::fflush(stderr);
  dup2(realStderr, STDERR_FILENO);
  close(realStderr);
  realStderr = -1;
  if (passOn && lseek(heldStderr, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(heldStderr, buffer, sizeof buffer)) > 0) {
      if (write(STDERR_FILENO, buffer, static_cast<size_t>(got)) != got) break;
    }
  }
  close(heldStderr);
  heldStderr = -1;
}

// A variable's value for the error line, kept to that one line.
std::string Shown(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::string(name) + " not set";
  std::string shown = std::string(name) + "=" + value;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

[[noreturn]] void ReportNoDisplay() {
  ReleaseStderr(false);
  std::string where = Shown("DISPLAY") + ", " + Shown("WAYLAND_DISPLAY");
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) where += ", " + Shown("QT_QPA_PLATFORM");
  std::fprintf(stderr, "gomoku: no display could be opened (%s)\n", where.c_str());
  std::fflush(stderr);
  std::_Exit(1);  // nothing of Qt's half-built state is torn down, and no core is dumped
}

void WatchForFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) ReportNoDisplay();
  qtHandler(type, context, text);  // into stderr, held until the display is open
}

}  // namespace

int main(int argc, char* argv[]) {
  // The game takes no options. Qt reads its own from the command line (-stylesheet FILE
  // would open and apply FILE), so it is handed the program's name alone; the platform
  // can still be chosen through Qt's environment variables.
  char name[] = "gomoku";
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name, nullptr};
  int qtArgc = 1;

  // On Wayland, Qt 6.4 loads EGL and Mesa (about 50 MB) although the game paints only into
  // shared memory: it asks its OpenGL buffer integration whether it may draw the title bar.
  // Without it (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION set to a name Qt has no plugin for) Qt
  // draws no title bar, and where the compositor draws none either (weston, GNOME) the window
  // has no caption, no close box and no minimise button. So that trade is left to the user.
  gomoku::SetWaylandFrameTimeout();
  qtHandler = qInstallMessageHandler(WatchForFatal);
  HoldStderr();
  QApplication app(qtArgc, qtArgv);
  ReleaseStderr(true);
  qInstallMessageHandler(qtHandler);

  gomoku::ConfigureApplication();
  gomoku::TMainForm form;
  MainForm = &form;
  form.show();
  return QApplication::exec();
}
