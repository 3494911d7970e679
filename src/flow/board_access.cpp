#include "flow/board_access.h"

namespace gomoku {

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

bool FocusRingState::Key() { return Set(focused_, keyed_ || focused_); }
bool FocusRingState::Pointer() { return Set(focused_, false); }
bool FocusRingState::Focus(bool in, bool byKey) { return Set(in, keyed_ || (in && byKey)); }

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
  if (from < 0 || from >= count) return std::nullopt;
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
