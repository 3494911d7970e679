#pragma once

#include <cstdint>
#include <functional>

#include "game/board.h"
#include "game/check_win.h"
#include "game/random_source.h"
#include "look/geometry.h"

namespace gomoku {

// How long each phase of the winning five's blink lasts.
inline constexpr int ShanShuoIntervalMs = 300;

// Exchanges the two sides' stones on the whole board; empty cells stay empty.
void SwapSides(BoardArray& board);

// What the game needs of its window.
class GameWindow : public WinnerAnnouncer {
 public:
  // Paints the whole board at once, before returning.
  virtual void DrawBoard() = 0;
  virtual void SetBlinkTimer(bool enabled) = 0;
};

// Turns clicks and menu commands into games. Holds the whole game state; the window is
// reached only through GameWindow and chance only through RandomSource.
class GameFlow {
 public:
  // How the computer chooses its stone; tests may put a scripted player in its place.
  using MoveFunction = std::function<void(GameState&, RandomSource&)>;

  GameFlow(GameWindow& window, RandomSource& random, MoveFunction computerMove = {});

  const GameState& Game() const { return game_; }
  GameState& Game() { return game_; }

  void FormCreate();
  void NewGame();
  // The player's click at client pixel (x, y), any button, and the computer's reply.
  void FormMouseDown(std::int32_t x, std::int32_t y);
  void N3Click();  // the player moves first
  void N4Click();  // the computer moves first
  void N5Click();  // the computer plays both sides to the end
  void SwapSides();
  // One tick of the blinking five: takes it off the board or puts it back, then repaints.
  void BlinkTick();

 private:
  bool CheckWin(bool announce);
  void EndGame();

  GameWindow& window_;
  RandomSource& random_;
  MoveFunction computerMove_;
  GameState game_;
};

}  // namespace gomoku
