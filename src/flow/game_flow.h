#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/board_access.h"
#include "flow/finger_gesture.h"
#include "game/board.h"
#include "game/check_win.h"
#include "game/random_source.h"
#include "look/board_picture.h"
#include "look/geometry.h"

namespace gomoku {

// How long each phase of the winning five's blink lasts.
inline constexpr int ShanShuoIntervalMs = 300;

// Exchanges the two sides' stones on the whole board; empty cells stay empty.
void SwapSides(BoardArray& board);

// Where the keyboard cursor stands when the program starts: K11, by the middle of the board.
inline constexpr Cell CursorStart{10, 10};

// The five cells of the recorded five, first stone first.
std::array<Cell, 5> RecordedFive(const GameState& game);

// What the game needs of its window.
class GameWindow : public WinnerAnnouncer {
 public:
  // Paints the whole board at once, before returning.
  virtual void DrawBoard() = 0;
  virtual void SetBlinkTimer(bool enabled) = 0;
  // The keyboard cursor moved to `to`: the screen reader's focus follows (the flow has
  // already repainted the ring, where it shows).
  virtual void CursorMoved(Cell to) = 0;
  // These cells' names changed (CellLabel). Pushed with every repaint and before every
  // announcement, so a screen reader knows a stone before it hears of it.
  virtual void CellsRenamed(const std::vector<Cell>& cells) = 0;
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
  // for the keyboard. Off the board, on a stone, after the end, or while the winner's
  // message is open, nothing is played; a screen reader hears why, where a sighted player
  // would see it.
  void PlayCell(Cell c);
  // The winner's message was closed. A window whose message waits for the user reports it as
  // the call returns; one whose message does not, when the user closes it. Until then the
  // board takes no play, what the flow says waits, and the five does not blink.
  void MessageClosed();
  // A key on the focused board, as the edition names it; says whether the board took it
  // (one it did not take goes on to the platform: Tab, F10, the menu's Alt keys ...).
  bool KeyDown(const KeyEvent& key);
  // A board key: moves the cursor, or plays its cell.
  void BoardKeyDown(BoardKey key);
  // Where every edition's pointer comes in. Positions are device pixels from the picture's
  // corner, the picture being drawn at `scale` device pixels per window pixel.
  // A mouse or pen pressed on the board: the keyboard's ring goes, and the press plays there.
  void PressAt(double x, double y, double scale);
  // A pointer pressed anywhere else in the window: the keyboard's ring goes all the same.
  void PointerDown();
  // A finger on the board, `id` telling fingers apart (FingerGesture): it marks the cell it
  // would play while the game is on, and plays where it lifts only if the mark was still on.
  void FingerDown(std::int32_t id, double x, double y, double scale);
  void FingerMove(std::int32_t id, double x, double y, double scale);
  void FingerUp(std::int32_t id, double x, double y, double scale);
  // The system took the finger's touch over (a scroll, a gesture of its own).
  void FingerCancel(std::int32_t id);
  std::optional<Cell> AimCell() const { return aim_; }
  // Who makes sure the cursor's cell is heard as the board gets the focus, so that Enter
  // never plays a cell the player has not heard: the screen reader, where the edition's
  // reliably speaks the focused cell; else the flow says it, at the board's first focus,
  // while the screen reader may still be reading the page rather than the focused cell.
  enum class FocusSpeech : std::uint8_t { ScreenReaderSaysCell, FlowSaysCellFirst };
  // The picture the board shows now, at `scale`: the stones, a finger's mark, the ring.
  BoardPicture Picture(double scale) const;
  // The board gained or lost the keyboard focus; `byKey` when a key moved it there (Tab).
  void BoardFocus(bool in, bool byKey = false,
                  FocusSpeech speech = FocusSpeech::ScreenReaderSaysCell);
  // A screen reader activated cell c (its own "click", on a cell its player reached and heard
  // in the screen reader's review of the board): played as a press on its square is.
  void ActivateCell(Cell c);
  Cell Cursor() const { return cursor_; }
  // The cell whose ring is painted, while the ring shows.
  std::optional<Cell> RingCell() const;
  // The cell screen readers are told has the focus: the cursor's, while the board has it.
  std::optional<Cell> FocusedCell() const;

  // What screen readers call cell c: its name and the stone the game has there. A blinking
  // five keeps its stones' names in both phases: the stones are still the winner's.
  std::string CellLabel(Cell c) const;
  void N3Click();  // the player moves first
  void N4Click();  // the computer moves first
  void N5Click();  // the computer plays both sides to the end
  // One tick of the blinking five: takes it off the board or puts it back, then repaints.
  void BlinkTick();

 private:
  bool CheckWin(bool announce);
  // DrawBoard, then the names that changed with it.
  void Repaint();
  void Say(std::string_view text);
  void PushRenames();
  void RingChanged(bool changed);
  // The winner's message, after its stone and five are said: heard before the box.
  void ShowWinner();
  void EndGame();
  // The stone the recorded five is made of, whatever the blink shows.
  CellValue WinnersStone() const;
  CellValue StoneAt(Cell c) const;
  // The recorded five as it is spoken: "黑子五连：K11 L11 M11 N11 O11".
  std::string FiveSaid() const;
  // The stone `side` put on the board since `before`, if any.
  std::optional<Cell> NewStone(const BoardArray& before, CellValue side) const;
  void TypeName(const TypedName& typed);
  // The finger's mark on cell `at` (none off the grid), repainted when it moves; none once
  // the game is over.
  void Aim(std::optional<Cell> at);
  // The mark goes; says whether it was on.
  bool EndAim();
  void Act(FingerAct act, double x, double y, double scale);
  void MoveCursor(Cell to);
  void Read(ReadKey key);

  GameWindow& window_;
  RandomSource& random_;
  MoveFunction computerMove_;
  GameState game_;
  Cell cursor_ = CursorStart;
  bool messageOpen_ = false;
  bool focusedBefore_ = false;     // the board has had the focus since the program started
  std::vector<std::string> held_;  // said while the message was open
  FocusRingState ring_;
  std::optional<Cell> aim_;  // the cell under a finger about to play
  FingerGesture fingers_;
  NameTyping typing_;
  std::optional<Cell> lastBlack_;  // each side's last stone in this game
  std::optional<Cell> lastWhite_;
  BoardArray labelled_{};  // the stones as the labels last named them
};

}  // namespace gomoku
