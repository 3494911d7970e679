#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board.h"
#include "game/check_win.h"
#include "game/random_source.h"
#include "look/geometry.h"

namespace gomoku {

// How long each phase of the winning five's blink lasts.
inline constexpr int ShanShuoIntervalMs = 300;

// Exchanges the two sides' stones on the whole board; empty cells stay empty.
void SwapSides(BoardArray& board);

// The keys the board takes; each front-end maps its own key codes onto these.
enum class BoardKey : std::uint8_t {
  Left,
  Right,
  Up,
  Down,
  RowStart,   // Home
  RowEnd,     // End
  FirstCell,  // Ctrl+Home: A1
  LastCell,   // Ctrl+End: T20
  Play,       // Enter or Space: the cursor's cell, as a click on it
};

// Where the keyboard cursor stands when the program starts: K11, by the middle of the board.
inline constexpr Cell CursorStart{10, 10};

// Where a key takes the cursor from c; the board's edges stop it. Play leaves it where it is.
Cell CursorAfter(Cell c, BoardKey key);

// The five cells of the recorded five, first stone first.
std::array<Cell, 5> RecordedFive(const GameState& game);

// What the game needs of its window.
class GameWindow : public WinnerAnnouncer {
 public:
  // Paints the whole board at once, before returning.
  virtual void DrawBoard() = 0;
  virtual void SetBlinkTimer(bool enabled) = 0;
  // The keyboard cursor moved to `to`: its ring and the screen reader's focus follow.
  virtual void CursorMoved(Cell to) = 0;
  // Hands a sentence to screen readers; nothing shows on screen.
  virtual void Announce(std::string_view text) = 0;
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
  // The player's stone on cell c and the computer's reply: the one way in for a click and
  // for the keyboard. Off the board, on a stone, after the end, or while a move is still
  // under way (its winner's message open), nothing is played.
  void PlayCell(Cell c);
  // A key on the board: moves the cursor, or plays its cell.
  void BoardKeyDown(BoardKey key);
  Cell Cursor() const { return cursor_; }

  // What screen readers call cell c: its name and the stone the game has there. A blinking
  // five keeps its stones' names in both phases: the stones are still the winner's.
  std::string CellLabel(Cell c) const;
  // The cells whose labels changed since the last call, in scan order.
  std::vector<Cell> RenamedCells();
  void N3Click();  // the player moves first
  void N4Click();  // the computer moves first
  void N5Click();  // the computer plays both sides to the end
  void SwapSides();
  // One tick of the blinking five: takes it off the board or puts it back, then repaints.
  void BlinkTick();

 private:
  bool CheckWin(bool announce);
  void EndGame();
  // The stone the recorded five is made of, whatever the blink shows.
  CellValue WinnersStone() const;
  CellValue StoneAt(Cell c) const;
  void AnnounceComputerStone(const BoardArray& before);

  GameWindow& window_;
  RandomSource& random_;
  MoveFunction computerMove_;
  GameState game_;
  Cell cursor_ = CursorStart;
  bool moving_ = false;
  BoardArray labelled_{};  // the stones as the labels last named them
};

}  // namespace gomoku
