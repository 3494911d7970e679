#pragma once

#include <cstdint>
#include <vector>

#include "flow/game_flow.h"
#include "game/game_random.h"

namespace gomoku {

// The one window, a page: menu bar, board canvas, message dialog and blink timer. The menu
// bar (MainMenu, N1 ... N7), the board and the dialog are elements of the page, named by
// their ids; every handler is a few lines that hand the event to the game flow, and the flow
// reaches back through GameWindow.
class TMainForm final : private GameWindow {
 public:
  TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // The board's size changed on the page, or the screen's pixel ratio: a new backing store.
  void FitBoard();
  // A pointer pressed on the board at (x, y) CSS pixels, the board being `width` across.
  void BoardPointerDown(double x, double y, double width);
  // Menu command n (3 ... 7) chosen.
  void MenuCommand(int n);
  // The message dialog was closed by the user.
  void MessageClosed();

  // What the page's tests read: the game's state and whether the blink runs.
  const GameState& Game() const { return flow_.Game(); }
  bool Blinking() const { return ShanShuoTimer != 0; }

 private:
  // GameWindow
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;

  void FormCreate();
  void FormMouseDown(std::int32_t x, std::int32_t y);
  void FormPaint();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void ShanShuoTimerTimer();

  void StartBlink();

  GameRandom random_;
  GameFlow flow_;
  long ShanShuoTimer = 0;  // the browser's interval id; 0 while stopped
  bool paintQueued_ = false;
  long paintRequest_ = 0;              // the browser's animation frame request while one is queued
  bool winnerShown_ = false;           // the winner's message is open
  bool blinkAfterMessage_ = false;     // the blink starts once the winner's message is closed
  std::int32_t side_ = PicturePixels;  // the backing store's device pixels across
  std::vector<std::uint8_t> picture_;
};

}  // namespace gomoku

// The program's one window, held where the game has always kept it; nothing reads it.
extern gomoku::TMainForm* MainForm;
