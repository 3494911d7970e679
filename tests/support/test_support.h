#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/run_lists.h"
#include "flow/game_flow.h"
#include "game/board.h"
#include "game/random_source.h"
#include "look/geometry.h"

namespace gomoku {

// Failure messages show a cell or a direction by its code.
inline void PrintTo(CellValue v, std::ostream* os) { *os << static_cast<int>(v); }
inline void PrintTo(Direction d, std::ostream* os) { *os << static_cast<int>(d); }
// A key by each of its fields, so that a failed comparison shows which one differs.
inline void PrintTo(const KeyEvent& k, std::ostream* os) {
  *os << "{Name " << static_cast<int>(k.Name) << ", Symbol " << static_cast<int>(k.Symbol)
      << ", Ctrl " << k.Ctrl << ", Shift " << k.Shift << ", Alt " << k.Alt << ", Meta " << k.Meta
      << ", Repeat " << k.Repeat << ", TimeMs " << k.TimeMs << "}";
}

}  // namespace gomoku

namespace gomoku::testing {

// A board from a picture: one string a row (y), one character a column (x);
// '.' empty, 'X' CellPlayer, 'O' CellComputer. Missing rows and columns are empty.
BoardArray BoardFromPicture(std::initializer_list<std::string_view> rows);
std::string PictureOf(const BoardArray& board);

// The one board builder: a fresh game with these stones on it.
GameState GameWith(const std::vector<Cell>& player, const std::vector<Cell>& computer);

// Puts a stone of `side` on c unless it would make a five; says whether it stayed.
bool PlaceWithoutFive(GameState& g, Cell c, CellValue side);

int CountCells(const BoardArray& board, CellValue v);

// The cells whose value differs between two boards, in scan order.
std::vector<Cell> ChangedCells(const BoardArray& before, const BoardArray& after);

// The decisive rules in their plainest form: the first empty cell in scan order where a
// trial stone of `side` lets the whole-board five check succeed. Leaves the record as the
// trials leave it, and the board as it was.
std::optional<Cell> PlainCompletingCell(GameState& g, CellValue side);

// The cell that the computer must take on a board without a five, when its own five or the
// player's next five decides the move; the record ends as the plain trials leave it.
std::optional<Cell> PlainDecisiveCell(GameState& g);

// The line survey of a board, into a new set of lists, as a move makes it.
RunLists SurveyOf(const BoardArray& board);

// Hands out the scripted numbers in order; running out is a test failure, not a hang.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int> draws) : draws_(draws) {}
  // Once the script is used up, further draws come from `then` instead of failing.
  ScriptedRandom(std::initializer_list<int> draws, RandomSource& then)
      : draws_(draws), then_(&then) {}
  void Push(std::initializer_list<int> draws) { draws_.insert(draws_.end(), draws); }
  void Randomize() override { ++randomized; }
  int Random(int n) override;
  std::size_t Left() const { return draws_.size(); }

  int randomized = 0;
  std::vector<int> ranges;  // the n of every draw taken

 private:
  std::deque<int> draws_;
  RandomSource* then_ = nullptr;
};

// A window that shows nothing and closes every message at once, as a modal box returns. It
// keeps only what is cheap to keep: whether the blink runs, and the winners announced.
class NoWindow final : public GameWindow {
 public:
  void DrawBoard() override {}
  void AnnounceWinner(CellValue winner) override {
    ++announcements;
    lastAnnounced = winner;
    if (flow != nullptr) flow->MessageClosed();
  }
  void SetBlinkTimer(bool enabled) override { timerOn = enabled; }
  void CursorMoved(Cell) override {}
  void CellsRenamed(const std::vector<Cell>&) override {}
  void Announce(std::string_view) override {}

  GameFlow* flow = nullptr;  // the flow told of each close
  bool timerOn = false;
  int announcements = 0;
  CellValue lastAnnounced = CellEmpty;
};

// Records what the flow asked of its window, and what the game looked like at that moment.
class FakeWindow final : public GameWindow {
 public:
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;
  void CursorMoved(Cell to) override { cursorMoves.push_back(to); }
  void CellsRenamed(const std::vector<Cell>& cells) override;
  void Announce(std::string_view text) override;
  // Runs inside the winner's message, as a user's input would arrive while it is open.
  std::function<void()> whileMessageOpen;
  // The flow told when the message closes; a message that waits (a modal box) closes as the
  // call returns, one that does not stays open until the test calls CloseMessage.
  GameFlow* flow = nullptr;
  bool messageWaits = true;
  void CloseMessage();

  const GameState* game = nullptr;  // set to observe the state at each call
  int draws = 0;
  bool timerOn = false;
  int timerSwitches = 0;
  std::vector<CellValue> announced;
  std::vector<std::uint8_t> gameOverWhenAnnounced;
  std::vector<BoardArray> drawnBoards;
  std::vector<std::string> log;  // "draw", "announce 1", "timer on", ... in order
  std::vector<Cell> cursorMoves;
  std::vector<std::string> said;  // what screen readers were handed, in order
  std::vector<Cell> renamed;      // every cell pushed as renamed, in order
  // What a screen reader learns, in order: "rename K11" for each cell, "say <text>", and
  // "message 1" for the winner's message.
  std::vector<std::string> heard;

  // The last sentence said, or a mark that none was: a failed comparison, never an abort.
  std::string LastSaid() const { return said.empty() ? "(nothing said)" : said.back(); }
};

// A game with its window and chance laid bare: the one fixture of the flow's tests.
struct FlowTable {
  explicit FlowTable(GameFlow::MoveFunction move = {});
  GameState& game() { return flow.Game(); }

  FakeWindow window;
  ScriptedRandom random;
  GameFlow flow;
};

// The middle of cell c's square in device pixels at `scale`: where a test presses to play c.
PointF PointIn(Cell c, double scale = 1.0);

// A computer that always answers on `reply` while it is empty, so a test can name its stone.
GameFlow::MoveFunction ReplyAt(Cell reply);

}  // namespace gomoku::testing
