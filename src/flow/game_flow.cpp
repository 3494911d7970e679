#include "flow/game_flow.h"

#include <utility>

#include "ai/computer_move.h"
#include "flow/threats.h"
#include "look/texts.h"

namespace gomoku {

GameFlow::GameFlow(GameWindow& window, RandomSource& random, MoveFunction computerMove)
    : window_(window),
      random_(random),
      computerMove_(computerMove ? std::move(computerMove) : MoveFunction(ComputerMove)) {}

bool GameFlow::CheckWin(bool announce) {
  return gomoku::CheckWin(game_, announce ? &window_ : nullptr);
}

void GameFlow::EndGame() {
  game_.GameOver = 1;
  window_.SetBlinkTimer(true);
}

std::array<Cell, 5> RecordedFive(const GameState& game) {
  std::array<Cell, 5> five{};
  for (std::int32_t k = 0; k < 5; ++k) five[k] = Along(game.WinX, game.WinY, game.WinDir, k);
  return five;
}

void GameFlow::FormCreate() {
  random_.Randomize();
  NewGame();
}

void GameFlow::NewGame() {
  // The win record is left alone: only a found five writes it. A message still open belongs
  // to the game that ended: its close no longer ends this one.
  messageOpen_ = false;
  held_.clear();
  game_.GameOver = 0;
  game_.Board = {};
  lastBlack_.reset();
  lastWhite_.reset();
  window_.SetBlinkTimer(false);
  game_.BlinkHidden = 0;
  Repaint();
}

void GameFlow::FormMouseDown(std::int32_t x, std::int32_t y) { PlayCell(CellAtPixel(x, y)); }

void GameFlow::PlayCell(Cell cell) {
  if (messageOpen_) return;
  if (game_.GameOver == 1) return Say(texts::GameOverText);

  Repaint();
  if (!OnBoard(cell)) return;
  if (game_.At(cell) != CellEmpty) return Say(texts::CellTakenText(cell, StoneAt(cell)));

  game_.At(cell) = CellPlayer;
  lastBlack_ = cell;
  Repaint();
  // The player's own stone is spoken with what follows it: the five, or the answer.
  if (CheckWin(false)) {
    Say(texts::MoveText({texts::CellLabel(cell, CellPlayer), FiveSaid()}));
    return ShowWinner();
  }
  const std::string placed =
      texts::WithThreats(texts::CellLabel(cell, CellPlayer), ThreatsOf(game_.Board, cell));

  const BoardArray before = game_.Board;
  computerMove_(game_, random_);
  Repaint();
  lastWhite_ = NewStone(before, CellComputer);
  if (!lastWhite_) return Say(placed);
  const std::string answer = texts::ComputerMovedText(*lastWhite_);
  if (CheckWin(false)) {
    Say(texts::MoveText({placed, answer, FiveSaid()}));
    return ShowWinner();
  }
  Say(texts::MoveText({placed, texts::WithThreats(answer, ThreatsOf(game_.Board, *lastWhite_))}));
}

void GameFlow::ShowWinner() {
  messageOpen_ = true;
  window_.AnnounceWinner(game_.Winner);
}

void GameFlow::MessageClosed() {
  if (!messageOpen_) return;
  messageOpen_ = false;
  EndGame();
  std::vector<std::string> held;
  held.swap(held_);
  for (const std::string& text : held) Say(text);
}

std::string GameFlow::FiveSaid() const {
  return texts::FiveText(game_.Winner, RecordedFive(game_));
}

std::optional<Cell> GameFlow::NewStone(const BoardArray& before, CellValue side) const {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const Cell c{x, y};
      if (At(before, c) == CellEmpty && game_.At(c) == side) return c;
    }
  }
  return std::nullopt;
}

bool GameFlow::KeyDown(const KeyEvent& key) {
  RingChanged(ring_.KeyPressed());
  if (const std::optional<BoardKey> boardKey = BoardKeyFor(key)) {
    BoardKeyDown(*boardKey);
    return true;
  }
  if (const std::optional<ReadKey> read = ReadKeyFor(key)) {
    typing_.Clear();
    Read(*read);
    return true;
  }
  const TypedName typed = typing_.Type(key);
  if (!typed.Taken) return false;
  TypeName(typed);
  return true;
}

void GameFlow::BoardKeyDown(BoardKey key) {
  typing_.Clear();
  if (key == BoardKey::Play) return PlayCell(cursor_);
  const Cell to = CursorAfter(cursor_, key);
  if (to != cursor_) MoveCursor(to);
}

void GameFlow::MoveCursor(Cell to) {
  cursor_ = to;
  if (ring_.Shown()) Repaint();
  window_.CursorMoved(to);
}

void GameFlow::TypeName(const TypedName& typed) {
  if (!typed.Refusal.empty()) return Say(typed.Refusal);
  if (!typed.Reached) return;
  // Already there, the focus does not move and nothing would be heard.
  if (*typed.Reached == cursor_) return Say(CellLabel(cursor_));
  MoveCursor(*typed.Reached);
}

void GameFlow::Read(ReadKey key) {
  const auto line = [this](std::string name, Cell from, Direction dir) {
    std::vector<std::pair<Cell, CellValue>> stones;
    for (Cell c = from; OnBoard(c); c = Along(c.X, c.Y, dir, 1)) {
      if (const CellValue v = StoneAt(c); v != CellEmpty) stones.emplace_back(c, v);
    }
    Say(texts::LineText(name, stones));
  };
  // A diagonal from its end on the top row or the side it starts from, to its other end.
  const auto diagonal = [&](Direction dir) {
    const Step step = StepOf(dir);
    Cell from = cursor_;
    while (OnBoard(from.X - step.Dx, from.Y - step.Dy)) from = {from.X - step.Dx, from.Y - step.Dy};
    Cell to = cursor_;
    while (OnBoard(to.X + step.Dx, to.Y + step.Dy)) to = {to.X + step.Dx, to.Y + step.Dy};
    line(texts::DiagonalName(from, to), from, dir);
  };
  switch (key) {
    case ReadKey::Row: return line(texts::RowName(cursor_.Y), {0, cursor_.Y}, DirRight);
    case ReadKey::Column: return line(texts::ColumnName(cursor_.X), {cursor_.X, 0}, DirDown);
    case ReadKey::Diagonal: return diagonal(DirDownRight);
    case ReadKey::AntiDiagonal: return diagonal(DirDownLeft);
    case ReadKey::LastStones: return Say(texts::LastStonesText(lastBlack_, lastWhite_));
    case ReadKey::Counts: {
      std::int32_t black = 0;
      std::int32_t white = 0;
      for (std::int32_t i = 0; i < CellCount; ++i) {
        const CellValue v = StoneAt(CellAtIndex(i));
        black += v == CellPlayer;
        white += v == CellComputer;
      }
      return Say(texts::CountsText(black, white));
    }
  }
}

void GameFlow::PressAt(double x, double y, double scale) {
  PointerDown();
  if (!(scale > 0)) return;  // a board not laid out yet has no cells to press
  FormMouseDown(ToWindowPixel(x, scale), ToWindowPixel(y, scale));
}

void GameFlow::PointerDown() { RingChanged(ring_.PointerPressed()); }

void GameFlow::FingerDown(std::int32_t id, double x, double y, double scale) {
  PointerDown();
  Act(fingers_.Down(id), x, y, scale);
}

void GameFlow::FingerMove(std::int32_t id, double x, double y, double scale) {
  Act(fingers_.Move(id), x, y, scale);
}

void GameFlow::FingerUp(std::int32_t id, double x, double y, double scale) {
  Act(fingers_.Up(id), x, y, scale);
}

void GameFlow::FingerCancel(std::int32_t id) { Act(fingers_.Cancel(id), 0, 0, 1); }

void GameFlow::Act(FingerAct act, double x, double y, double scale) {
  switch (act) {
    case FingerAct::Nothing: return;
    case FingerAct::Aim: return Aim(CellAtPoint(x, y, scale));
    case FingerAct::Drop: EndAim(); return;
    case FingerAct::Lift:
      // Off the board the mark was already gone, and lifting there plays nothing.
      if (EndAim() && CellAtPoint(x, y, scale)) {
        FormMouseDown(ToWindowPixel(x, scale), ToWindowPixel(y, scale));
      }
      return;
  }
}

void GameFlow::Aim(std::optional<Cell> at) {
  if (game_.GameOver != 0) at.reset();
  if (at == aim_) return;
  aim_ = at;
  Repaint();
}

bool GameFlow::EndAim() {
  const bool aimed = aim_.has_value();
  Aim(std::nullopt);
  return aimed;
}

BoardPicture GameFlow::Picture(double scale) const {
  return ComposeBoardPicture(game_.Board, scale, aim_, RingCell());
}

void GameFlow::BoardFocus(bool in, bool byKey, FocusSpeech speech) {
  RingChanged(ring_.FocusChanged(in, byKey));
  // Said rather than refusing the first Enter: the player hears where they are at once, and
  // no key is spent on a refusal. Later returns are the screen reader's to speak: said here
  // too, the cell would be heard twice.
  if (in && !focusedBefore_ && speech == FocusSpeech::FlowSaysCellFirst) Say(CellLabel(cursor_));
  focusedBefore_ = focusedBefore_ || in;
}

void GameFlow::ActivateCell(Cell c) { PlayCell(c); }

void GameFlow::RingChanged(bool changed) {
  if (changed) Repaint();
}

std::optional<Cell> GameFlow::RingCell() const {
  return ring_.Shown() ? std::optional<Cell>(cursor_) : std::nullopt;
}

std::optional<Cell> GameFlow::FocusedCell() const {
  return gomoku::FocusedCell(cursor_, ring_.Focused());
}

CellValue GameFlow::WinnersStone() const {
  return game_.Winner == CellPlayer ? CellPlayer : CellComputer;
}

CellValue GameFlow::StoneAt(Cell c) const {
  if (game_.BlinkHidden == 1) {
    for (const Cell& f : RecordedFive(game_)) {
      if (f == c) return WinnersStone();
    }
  }
  return game_.At(c);
}

std::string GameFlow::CellLabel(Cell c) const { return texts::CellLabel(c, StoneAt(c)); }

void GameFlow::Repaint() {
  window_.DrawBoard();
  PushRenames();
}

void GameFlow::Say(std::string_view text) {
  // Said while a message is open, a sentence would be lost behind it on some platforms.
  if (messageOpen_) {
    held_.emplace_back(text);
    return;
  }
  PushRenames();
  window_.Announce(text);
}

void GameFlow::PushRenames() {
  std::vector<Cell> renamed;
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const Cell c{x, y};
      const CellValue v = StoneAt(c);
      if (At(labelled_, c) == v) continue;
      At(labelled_, c) = v;
      renamed.push_back(c);
    }
  }
  if (!renamed.empty()) window_.CellsRenamed(renamed);
}

void GameFlow::N3Click() {
  NewGame();
  Say(texts::NewGameText(std::nullopt, CellLabel(cursor_)));
}

void GameFlow::N4Click() {
  NewGame();
  const std::int32_t row =
      CentreBlockFirst + random_.Random(CentreDrawRange);  // here the row comes first
  const std::int32_t column = CentreBlockFirst + random_.Random(CentreDrawRange);
  game_.At({column, row}) = CellComputer;
  lastWhite_ = Cell{column, row};
  Repaint();
  Say(texts::NewGameText(lastWhite_, CellLabel(cursor_)));
}

void GameFlow::N5Click() {
  NewGame();
  const std::int32_t column = CentreBlockFirst + random_.Random(CentreDrawRange);
  const std::int32_t row = CentreBlockFirst + random_.Random(CentreDrawRange);
  game_.At({column, row}) = CellPlayer;
  lastBlack_ = Cell{column, row};
  // The only word of a demonstration, at its end, for someone who cannot see the board: that
  // it ran, how long, and its five.
  const auto said = [this](const std::string& five) {
    std::int32_t stones = 0;
    for (std::int32_t i = 0; i < CellCount; ++i) stones += StoneAt(CellAtIndex(i)) != CellEmpty;
    Say(texts::DemoEndText(stones, five));
  };
  const auto end = [&] {
    said(FiveSaid());
    EndGame();
  };

  for (;;) {
    if (CheckWin(false)) return end();
    // A full board without a five has no move left: the game just stops, unlocked and
    // without a blink, since the win record names no line on this board.
    if (!HasEmptyCell(game_.Board)) return said("");
    Repaint();
    BoardArray before = game_.Board;
    computerMove_(game_, random_);
    lastWhite_ = NewStone(before, CellComputer);
    Repaint();
    if (CheckWin(false)) return end();
    if (!HasEmptyCell(game_.Board)) return said("");
    before = game_.Board;
    gomoku::SwapSides(game_.Board);
    computerMove_(game_, random_);
    gomoku::SwapSides(game_.Board);
    lastBlack_ = NewStone(before, CellPlayer);
  }
}

void SwapSides(BoardArray& board) {
  for (auto& column : board) {
    for (CellValue& v : column) {
      if (v == CellPlayer) {
        v = CellComputer;
      } else if (v == CellComputer) {
        v = CellPlayer;
      }
    }
  }
}

void GameFlow::BlinkTick() {
  // While the five is off the board this finds nothing and the record keeps naming it.
  CheckWin(false);
  CellValue value;
  if (game_.BlinkHidden == 0) {
    game_.BlinkHidden = 1;
    value = CellEmpty;
  } else {
    game_.BlinkHidden = 0;
    value = WinnersStone();
  }
  for (const Cell& c : RecordedFive(game_)) {
    if (OnBoard(c)) game_.At(c) = value;
  }
  Repaint();
}

}  // namespace gomoku
