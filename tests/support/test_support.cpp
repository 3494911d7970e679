#include "support/test_support.h"

#include <stdexcept>
#include <utility>

#include "game/check_win.h"
#include "look/texts.h"

namespace gomoku::testing {

BoardArray BoardFromPicture(std::initializer_list<std::string_view> rows) {
  BoardArray board{};
  std::int32_t y = 0;
  for (std::string_view row : rows) {
    if (y >= BoardSize || row.size() > static_cast<std::size_t>(BoardSize))
      throw std::invalid_argument("picture larger than the board");
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(row.size()); ++x) {
      switch (row[x]) {
        case '.': break;
        case 'X': board[x][y] = CellPlayer; break;
        case 'O': board[x][y] = CellComputer; break;
        default: throw std::invalid_argument("unknown character in picture");
      }
    }
    ++y;
  }
  return board;
}

std::string PictureOf(const BoardArray& board) {
  std::string out;
  for (std::int32_t y = 0; y < BoardSize; ++y) {
    for (std::int32_t x = 0; x < BoardSize; ++x)
      out += board[x][y] == CellPlayer ? 'X' : board[x][y] == CellComputer ? 'O' : '.';
    out += '\n';
  }
  return out;
}

GameState GameWith(const std::vector<Cell>& player, const std::vector<Cell>& computer) {
  GameState g;
  for (Cell c : player) g.At(c) = CellPlayer;
  for (Cell c : computer) g.At(c) = CellComputer;
  return g;
}

bool PlaceWithoutFive(GameState& g, Cell c, CellValue side) {
  g.At(c) = side;
  if (!CheckWin(g)) return true;
  g.At(c) = CellEmpty;
  return false;
}

int CountCells(const BoardArray& board, CellValue v) {
  int n = 0;
  for (const auto& column : board)
    for (CellValue c : column) n += c == v ? 1 : 0;
  return n;
}

std::vector<Cell> ChangedCells(const BoardArray& before, const BoardArray& after) {
  std::vector<Cell> cells;
  for (std::int32_t x = 0; x < BoardSize; ++x)
    for (std::int32_t y = 0; y < BoardSize; ++y)
      if (At(before, {x, y}) != At(after, {x, y})) cells.push_back({x, y});
  return cells;
}

std::optional<Cell> PlainCompletingCell(GameState& g, CellValue side) {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (g.At({x, y}) != CellEmpty) continue;
      g.At({x, y}) = side;
      const bool five = CheckWin(g);
      g.At({x, y}) = CellEmpty;
      if (five) return Cell{x, y};
    }
  }
  return std::nullopt;
}

std::optional<Cell> PlainDecisiveCell(GameState& g) {
  if (auto win = PlainCompletingCell(g, CellComputer)) return win;
  return PlainCompletingCell(g, CellPlayer);
}

RunLists SurveyOf(const BoardArray& board) {
  RunLists lists;
  SurveyLines(board, lists);
  return lists;
}

int ScriptedRandom::Random(int n) {
  ranges.push_back(n);
  if (draws_.empty() && then_ != nullptr) return then_->Random(n);
  if (draws_.empty()) throw std::runtime_error("the scripted draws ran out");
  const int v = draws_.front();
  draws_.pop_front();
  if (v < 0 || v >= n) throw std::out_of_range("scripted draw outside 0..n-1");
  return v;
}

void FakeWindow::DrawBoard() {
  ++draws;
  log.push_back("draw");
  if (game != nullptr) drawnBoards.push_back(game->Board);
}

void FakeWindow::AnnounceWinner(CellValue winner) {
  announced.push_back(winner);
  log.push_back("announce " + std::to_string(static_cast<int>(winner)));
  heard.push_back("message " + std::to_string(static_cast<int>(winner)));
  if (game != nullptr) gameOverWhenAnnounced.push_back(game->GameOver);
  if (whileMessageOpen) whileMessageOpen();
  if (messageWaits) CloseMessage();
}

void FakeWindow::CloseMessage() {
  log.push_back("closed");
  if (flow != nullptr) flow->MessageClosed();
}

void FakeWindow::SetBlinkTimer(bool enabled) {
  timerOn = enabled;
  ++timerSwitches;
  log.push_back(enabled ? "timer on" : "timer off");
}

void FakeWindow::CellsRenamed(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    renamed.push_back(c);
    heard.push_back("rename " + texts::CellName(c));
  }
}

void FakeWindow::Announce(std::string_view text) {
  said.emplace_back(text);
  heard.push_back("say " + std::string(text));
}

FlowTable::FlowTable(GameFlow::MoveFunction move) : flow(window, random, std::move(move)) {
  window.game = &flow.Game();
  window.flow = &flow;
}

PointF PointIn(Cell c, double scale) {
  const PointF centre = DiscCentre(c);
  return {centre.X * scale, centre.Y * scale};
}

GameFlow::MoveFunction ReplyAt(Cell reply) {
  return [reply](GameState& g, RandomSource&) {
    if (g.At(reply) == CellEmpty) g.At(reply) = CellComputer;
  };
}

}  // namespace gomoku::testing
