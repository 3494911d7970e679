#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "look/texts.h"
#include "web/keys.h"
#include "web/main_form.h"

// What the page's glue calls; the form lives as long as the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPointerDown() { MainForm->PointerDown(); }

// A press or a finger on the board at (x, y) CSS pixels, the board being `width` across.
EMSCRIPTEN_KEEPALIVE void WebBoardPress(double x, double y, double width) {
  MainForm->FormMouseDown(x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebFingerDown(int id, double x, double y, double width) {
  MainForm->FingerDown(id, x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebFingerMove(int id, double x, double y, double width) {
  MainForm->FingerMove(id, x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebFingerUp(int id, double x, double y, double width) {
  MainForm->FingerUp(id, x, y, width);
}

EMSCRIPTEN_KEEPALIVE void WebFingerCancel(int id) { MainForm->FingerCancel(id); }

EMSCRIPTEN_KEEPALIVE void WebFitBoard() { MainForm->FitBoard(); }

EMSCRIPTEN_KEEPALIVE void WebResizeBoard(int side) { MainForm->ResizeBoard(side); }

EMSCRIPTEN_KEEPALIVE void WebMenuCommand(const char* name) { MainForm->MenuCommand(name); }

EMSCRIPTEN_KEEPALIVE void WebMessageClosed() { MainForm->MessageClosed(); }

// A KeyboardEvent's key, its four modifiers, repeat and timeStamp; whether the board took it.
EMSCRIPTEN_KEEPALIVE int WebBoardKey(const char* key, int ctrl, int shift, int alt, int meta,
                                     int repeat, double time) {
  return MainForm->BoardKeyDown(
      gomoku::DomKeyEvent(key, ctrl != 0, shift != 0, alt != 0, meta != 0, repeat != 0, time));
}

// A key pressed with nothing focused, named as WebBoardKey's are: whether the page hands it
// to the board.
EMSCRIPTEN_KEEPALIVE int WebKeyForBoard(const char* key, int ctrl, int shift, int alt, int meta,
                                        int repeat) {
  return gomoku::BringsFocusToBoard(
      gomoku::DomKeyEvent(key, ctrl != 0, shift != 0, alt != 0, meta != 0, repeat != 0, 0));
}

EMSCRIPTEN_KEEPALIVE void WebBoardFocus(int in, int byKey) {
  MainForm->BoardFocus(in != 0, byKey != 0);
}

EMSCRIPTEN_KEEPALIVE void WebCellClick(int index) { MainForm->CellClick(index); }

// The grid's children as the game counts them: child `index`'s column and row, and its square
// on the canvas in the backing store's device pixels (left, top, right, bottom).
EMSCRIPTEN_KEEPALIVE int WebCellColumn(int index) { return gomoku::CellAtIndex(index).X; }
EMSCRIPTEN_KEEPALIVE int WebCellRow(int index) { return gomoku::CellAtIndex(index).Y; }
EMSCRIPTEN_KEEPALIVE const std::int32_t* WebCellRect(int index) {
  static std::array<std::int32_t, 4> rect;
  const gomoku::DeviceRect r = MainForm->Square(index);
  rect = {r.Left, r.Top, r.Right, r.Bottom};
  return rect.data();
}

// The grid's column x and row y as the cells' names write them ("L", "11"), for the grid's
// aria-colindextext and aria-rowindextext: a screen reader that tells a cell's place says the
// column's letter, not its number (Orca 43 takes them only together, from a cell or its row).
// A column's part of a name is what two names in that column share.
EMSCRIPTEN_KEEPALIVE const char* WebColumnText(int x) {
  static std::string text;
  const std::string a = gomoku::texts::CellName({x, 0}), b = gomoku::texts::CellName({x, 1});
  text = a.substr(0, std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* WebRowText(int y) {
  static std::string text;
  const std::size_t column = std::string(WebColumnText(0)).size();
  text = gomoku::texts::CellName({0, y}).substr(column);
  return text.c_str();
}

// For the page's tests, which read what the game holds beside what the canvas shows: the
// 400 cells column by column (0 empty, 1 the player's, 2 the computer's), then GameOver,
// BlinkHidden and 1 while the blink timer runs.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebTestState() {
  static std::array<std::uint8_t, 403> state;
  const gomoku::GameState& game = MainForm->Game();
  std::memcpy(state.data(), &game.Board, sizeof game.Board);
  state[400] = game.GameOver;
  state[401] = game.BlinkHidden;
  state[402] = MainForm->Blinking() ? 1 : 0;
  return state.data();
}

}  // extern "C"

int main() {
  MainForm = new gomoku::TMainForm();  // never deleted: the page ends with the tab
  return 0;
}
