#include "flow/board_access.h"

#include <charconv>

#include "look/texts.h"

namespace gomoku {

namespace {

// The row of a typed name, its digits after the column's letter. Not std::stoi, whose throw
// brings C++ exceptions into the page's WebAssembly.
std::int32_t RowTyped(const std::string& name) {
  std::int32_t row = 0;
  std::from_chars(name.data() + 1, name.data() + name.size(), row);
  return row;
}

}  // namespace

std::optional<BoardKey> BoardKeyFor(const KeyEvent& key) {
  const bool plain = !key.Ctrl && !key.Shift && !key.Alt && !key.Meta;
  const bool ctrlOnly = key.Ctrl && !key.Shift && !key.Alt && !key.Meta;
  switch (key.Name) {
    case KeyName::Home:
      if (plain) return BoardKey::RowStart;
      if (ctrlOnly) return BoardKey::FirstCell;
      return std::nullopt;
    case KeyName::End:
      if (plain) return BoardKey::RowEnd;
      if (ctrlOnly) return BoardKey::LastCell;
      return std::nullopt;
    default: break;
  }
  if (!plain) return std::nullopt;
  switch (key.Name) {
    case KeyName::Left: return BoardKey::Left;
    case KeyName::Right: return BoardKey::Right;
    case KeyName::Up: return BoardKey::Up;
    case KeyName::Down: return BoardKey::Down;
    case KeyName::Enter:
    case KeyName::Space:
      if (key.Repeat) return std::nullopt;
      return BoardKey::Play;
    default: return std::nullopt;
  }
}

bool BringsFocusToBoard(const KeyEvent& key) {
  const std::optional<BoardKey> board = BoardKeyFor(key);
  return board.has_value() && *board != BoardKey::Play;
}

std::optional<ReadKey> ReadKeyFor(const KeyEvent& key) {
  if (key.Name != KeyName::Letter || !key.Shift || key.Ctrl || key.Alt || key.Meta || key.Repeat) {
    return std::nullopt;
  }
  switch (key.Symbol) {
    case 'r': return ReadKey::Row;
    case 'c': return ReadKey::Column;
    case 'd': return ReadKey::Diagonal;
    case 'a': return ReadKey::AntiDiagonal;
    case 'l': return ReadKey::LastStones;
    case 'n': return ReadKey::Counts;
    default: return std::nullopt;
  }
}

TypedName NameTyping::Named() const {
  TypedName named{true, std::nullopt, {}};
  if (typed_.size() < 2) return named;
  const std::int32_t row = RowTyped(typed_);
  named.Reached = Cell{typed_[0] - 'A', row - 1};
  return named;
}

TypedName NameTyping::Type(const KeyEvent& key) {
  const bool plain = !key.Ctrl && !key.Shift && !key.Alt && !key.Meta;
  const bool typing =
      key.Name == KeyName::Letter || key.Name == KeyName::Digit || key.Name == KeyName::Backspace;
  if (!plain || !typing) return {};
  if (key.TimeMs - last_ > TypingPauseMs) typed_.clear();
  // With nothing typed, Backspace is the platform's.
  if (key.Name == KeyName::Backspace && typed_.empty()) return {};
  last_ = key.TimeMs;
  if (key.Repeat) return {true, std::nullopt, {}};  // a held key types nothing more

  const char upper = static_cast<char>(key.Symbol - 'a' + 'A');
  switch (key.Name) {
    case KeyName::Letter:
      if (key.Symbol < 'a' || key.Symbol >= 'a' + BoardSize) {
        typed_.clear();
        return {true, std::nullopt, texts::NoSuchColumn(upper)};
      }
      typed_.assign(1, upper);
      return {true, std::nullopt, {}};
    case KeyName::Digit: {
      if (typed_.empty()) return {true, std::nullopt, std::string(texts::ColumnFirst)};
      const std::string name = typed_ + key.Symbol;
      const std::int32_t row = RowTyped(name);
      if (name[1] == '0' || row > BoardSize) {
        typed_.resize(1);
        return {true, std::nullopt, texts::NoSuchCell(name)};
      }
      typed_ = name;
      return Named();
    }
    default:  // Backspace
      typed_.pop_back();
      if (typed_.empty()) return {true, std::nullopt, {}};
      return Named();
  }
}

Cell CursorAfter(Cell c, BoardKey key) {
  constexpr std::int32_t last = BoardSize - 1;
  switch (key) {
    case BoardKey::Left: return {c.X > 0 ? c.X - 1 : 0, c.Y};
    case BoardKey::Right: return {c.X < last ? c.X + 1 : last, c.Y};
    case BoardKey::Up: return {c.X, c.Y > 0 ? c.Y - 1 : 0};
    case BoardKey::Down: return {c.X, c.Y < last ? c.Y + 1 : last};
    case BoardKey::RowStart: return {0, c.Y};
    case BoardKey::RowEnd: return {last, c.Y};
    case BoardKey::FirstCell: return {0, 0};
    case BoardKey::LastCell: return {last, last};
    case BoardKey::Play: return c;
  }
  return c;
}

bool FocusRingState::Set(bool focused, bool keyed) {
  const bool was = Shown();
  focused_ = focused;
  keyed_ = keyed;
  return Shown() != was;
}

bool FocusRingState::KeyPressed() { return Set(focused_, keyed_ || focused_); }
bool FocusRingState::PointerPressed() { return Set(focused_, false); }
bool FocusRingState::FocusChanged(bool in, bool byKey) { return Set(in, keyed_ || (in && byKey)); }

DeviceRect CellRect(Cell c, double scale) {
  const RectI square = CellSquare(c);
  return {ToDevicePixels(square.Left, scale), ToDevicePixels(square.Top, scale),
          ToDevicePixels(square.Right, scale), ToDevicePixels(square.Bottom, scale)};
}

std::optional<Cell> CellAtPoint(double x, double y, double scale) {
  if (x < 0 || y < 0 || scale <= 0) return std::nullopt;
  const Cell c = CellAtPixel(ToWindowPixel(x, scale), ToWindowPixel(y, scale));
  return OnBoard(c) ? std::optional<Cell>(c) : std::nullopt;
}

std::optional<std::int32_t> Neighbour(std::int32_t from, Navigation step, bool withStatus) {
  const std::int32_t count = withStatus ? CellCount + 1 : CellCount;
  if (from == BoardItself) {
    if (step == Navigation::FirstChild) return 0;
    if (step == Navigation::LastChild) return count - 1;
    return std::nullopt;
  }
  if (from < 0 || from >= count) return std::nullopt;
  if (step == Navigation::FirstChild || step == Navigation::LastChild) return std::nullopt;
  const auto within = [count](std::int32_t to) {
    return to >= 0 && to < count ? std::optional<std::int32_t>(to) : std::nullopt;
  };
  if (step == Navigation::Next) return within(from + 1);
  if (step == Navigation::Previous) return within(from - 1);
  if (!IsCellIndex(from)) return std::nullopt;
  BoardKey key = BoardKey::Left;
  if (step == Navigation::Right) key = BoardKey::Right;
  if (step == Navigation::Up) key = BoardKey::Up;
  if (step == Navigation::Down) key = BoardKey::Down;
  const Cell c = CellAtIndex(from);
  const Cell to = CursorAfter(c, key);
  return to == c ? std::nullopt : std::optional<std::int32_t>(ChildIndex(to));
}

}  // namespace gomoku
