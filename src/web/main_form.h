#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/game_flow.h"
#include "game/game_random.h"
#include "look/picture_pixels.h"

namespace gomoku {

// The one window, a page: menu bar, board canvas, message dialog and blink timer. The menu
// bar (MainMenu, N1 ... N7), the board and the dialog are elements of the page, named by
// their ids; every handler is a few lines that hand the event to the game flow, and the flow
// reaches back through GameWindow. For screen readers and the keyboard the board is also a
// grid of 400 named cells over the canvas and a status region, both kept by glue.js.
class TMainForm final : private GameWindow {
 public:
  TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // The board's size or place changed on the page, or the screen's pixel ratio: the canvas is
  // laid on whole device pixels anew, and its backing store takes as many.
  void FitBoard();
  // The canvas covers `side` × `side` device pixels, as the browser counts them: the picture is
  // drawn at exactly that size, so the browser never scales it.
  void ResizeBoard(std::int32_t side);
  // A pointer pressed anywhere on the page.
  void PointerDown();
  // A mouse or pen pressed on the board at (x, y) CSS pixels, the board being `width` across.
  void FormMouseDown(double x, double y, double width);
  // Finger `id` on the board at (x, y) CSS pixels, the board being `width` across: put down,
  // moved, lifted, or taken over by the browser.
  void FingerDown(std::int32_t id, double x, double y, double width);
  void FingerMove(std::int32_t id, double x, double y, double width);
  void FingerUp(std::int32_t id, double x, double y, double width);
  void FingerCancel(std::int32_t id);
  // The menu command the page's item names (data-command).
  void MenuCommand(std::string_view name);
  // The message dialog was closed by the user.
  void MessageClosed();
  // A key on the board's grid; says whether the board took it.
  bool BoardKeyDown(const KeyEvent& key);
  // The grid gained or lost the focus; `byKey` when the browser shows focus for keys.
  void BoardFocus(bool in, bool byKey);
  // A screen reader activated the grid's child `index`.
  void CellClick(std::int32_t index);
  // The square of the grid's child `index` as the canvas's backing store paints it.
  DeviceRect Square(std::int32_t index) const;

  // What the page's tests read: the game's state and whether the blink runs.
  const GameState& Game() const { return flow_.Game(); }
  bool Blinking() const { return ShanShuoTimer != 0; }

 private:
  // GameWindow
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;
  void CursorMoved(Cell to) override;
  void CellsRenamed(const std::vector<Cell>& cells) override;
  void Announce(std::string_view text) override;

  void FormCreate();
  // The menu's commands.
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void FormPaint();
  void ShanShuoTimerTimer();

  // CSS pixels per window pixel on a board `width` CSS pixels across: the page's pointers
  // come through the same scale as the desktops' device pixels do.
  static double Scale(double width) { return width / PicturePixels; }
  void MakeGrid();

  GameRandom random_;
  GameFlow flow_;
  long ShanShuoTimer = 0;  // the browser's interval id; 0 while stopped
  bool paintQueued_ = false;
  long paintRequest_ = 0;              // the browser's animation frame request while one is queued
  bool gridMade_ = false;              // the cells for screen readers are on the page
  std::int32_t side_ = PicturePixels;  // the backing store's device pixels across
  BoardStrip strip_;                   // the band of the picture being handed to the canvas
};

}  // namespace gomoku

// The program's one window, named so that a debugger finds it; nothing reads it.
extern gomoku::TMainForm* MainForm;
