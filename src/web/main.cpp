#include <emscripten/emscripten.h>

#include "web/main_form.h"

// What the page's glue calls; the form lives as long as the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void WebBoardPointerDown(double x, double y, double width) {
  MainForm->BoardPointerDown(x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebBoardAim(double x, double y, double width) {
  MainForm->AimAt(x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebBoardAimEnd(int play, double x, double y, double width) {
  MainForm->EndAim(play != 0, x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebFitBoard() { MainForm->FitBoard(); }

EMSCRIPTEN_KEEPALIVE void WebMenuCommand(int n) { MainForm->MenuCommand(n); }

EMSCRIPTEN_KEEPALIVE void WebMessageClosed() { MainForm->MessageClosed(); }

EMSCRIPTEN_KEEPALIVE void WebBoardKey(int key) { MainForm->BoardKeyPressed(key); }

EMSCRIPTEN_KEEPALIVE void WebBoardRing(bool shown) { MainForm->BoardRingShown(shown); }

EMSCRIPTEN_KEEPALIVE void WebCellClick(int x, int y) { MainForm->CellClick(x, y); }

}  // extern "C"

int main() {
  MainForm = new gomoku::TMainForm();  // never deleted: the page ends with the tab
  return 0;
}
