#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/board.h"
#include "look/geometry.h"

// The board as a keyboard or screen-reader player meets it: which key does what, and the
// 400 cells as a table of children. Every edition maps its platform onto these; none holds a
// rule of its own.
namespace gomoku {

// A key as every platform can name it. Front-ends only say which of these a key is; the
// keypad's keys are given as the main keys they stand for.
enum class KeyName : std::uint8_t {
  Other,  // anything the board does not take (Tab, F10, Alt's menu keys ...)
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Enter,
  Space,
  Backspace,
  Escape,
  Letter,  // Symbol is the letter, 'a' to 'z', whatever the case typed
  Digit,   // Symbol is '0' to '9'
};

struct KeyEvent {
  KeyName Name = KeyName::Other;
  char Symbol = 0;
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
  bool Meta = false;
  bool Repeat = false;  // sent again by a key held down
  // When it was pressed, in milliseconds on any clock that only goes forward: a pause while
  // typing a cell's name starts the name over.
  double TimeMs = 0;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// A key that types a character: any letter (either case) or digit gives its Letter or Digit,
// anything else leaves the key as it is. Every edition names its letter and digit keys so.
constexpr KeyEvent& TypedCharacter(KeyEvent& key, char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') key.Name = KeyName::Letter;
  if (c >= '0' && c <= '9') key.Name = KeyName::Digit;
  if (key.Name == KeyName::Letter || key.Name == KeyName::Digit) key.Symbol = c;
  return key;
}

// The keys the board takes.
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

// The one key table. Arrows and Enter or Space take no modifier at all; Home and End take
// Ctrl alone. A held key repeats the cursor's steps but never plays: the Enter that chose a
// menu command or closed a message must not go on to play on the board.
std::optional<BoardKey> BoardKeyFor(const KeyEvent& key);
// Whether a key pressed with nothing focused brings the focus to the board: only one that
// moves the cursor. Enter and Space play only on a board that has the focus, whose cell the
// player has heard (a screen reader's browse mode can leave nothing focused under the key
// meant for a menu item).
bool BringsFocusToBoard(const KeyEvent& key);

// The keys that read the board aloud: Shift and a letter, so that plain letters stay free
// for typing a cell's name. Each speaks one line through the cursor's cell (its row, its
// column, its two diagonals), the last stone of each side, or how many each side has.
enum class ReadKey : std::uint8_t { Row, Column, Diagonal, AntiDiagonal, LastStones, Counts };
std::optional<ReadKey> ReadKeyFor(const KeyEvent& key);

// Typing a cell's name goes there, as a list box finds an item by its first letters: a
// column letter, then the row's digits, the cursor following each digit (K, 1: K1; 1 more:
// K11). A new letter starts a new name; so does a pause of TypingPauseMs. Backspace takes
// the last key back. A name that is not on the board is refused with a word, and the column
// letter stays for the row to be typed again.
inline constexpr double TypingPauseMs = 1500;
struct TypedName {
  bool Taken = false;           // the key was one of the name's
  std::optional<Cell> Reached;  // the cell the name now names
  std::string Refusal;          // what to say when it names nothing
};
class NameTyping {
 public:
  TypedName Type(const KeyEvent& key);
  void Clear() { typed_.clear(); }

 private:
  TypedName Named() const;
  std::string typed_;  // a letter and up to two digits
  double last_ = 0;
};

// Where a key takes the cursor from c; the board's edges stop it. Play leaves it where it is.
Cell CursorAfter(Cell c, BoardKey key);

// When the cursor's ring shows: once a key has been used on the focused board, until a
// pointer presses on it. Losing the focus hides it; coming back by a key shows it again. A
// mouse player never sees it.
class FocusRingState {
 public:
  // Each says whether the ring's visibility changed.
  bool KeyPressed();
  bool PointerPressed();
  bool FocusChanged(bool in, bool byKey);
  bool Focused() const { return focused_; }
  bool Shown() const { return focused_ && keyed_; }

 private:
  bool Set(bool focused, bool keyed);
  bool focused_ = false;
  bool keyed_ = false;
};

// The board's children, as every platform's tree counts them: the 400 cells row by row from
// the top left, then (where the platform's tree has one) the status that speaks.
inline constexpr std::int32_t CellCount = BoardSize * BoardSize;
inline constexpr std::int32_t StatusIndex = CellCount;
constexpr std::int32_t ChildIndex(Cell c) { return c.Y * BoardSize + c.X; }
constexpr bool IsCellIndex(std::int32_t index) { return index >= 0 && index < CellCount; }
constexpr Cell CellAtIndex(std::int32_t index) { return {index % BoardSize, index / BoardSize}; }

// The cell that has the focus: the cursor's, and only while the board has the focus.
constexpr std::optional<Cell> FocusedCell(Cell cursor, bool boardFocused) {
  return boardFocused ? std::optional<Cell>(cursor) : std::nullopt;
}

// Cell c's square in device pixels from the picture's corner, as it is painted.
DeviceRect CellRect(Cell c, double scale);

// The cell whose square holds device point (x, y) from the picture's corner: the cell a
// press there plays. None off the grid.
std::optional<Cell> CellAtPoint(double x, double y, double scale);

enum class Navigation : std::uint8_t {
  Next,
  Previous,
  Left,
  Right,
  Up,
  Down,
  FirstChild,
  LastChild
};

// Where a step starts from the board itself rather than one of its children.
inline constexpr std::int32_t BoardItself = -1;

// The child a step from `from` lands on. From the board itself, FirstChild is the first cell
// and LastChild the last child (the status where the tree has one); its other steps lead out
// of the board, which the platform answers. From a child (a cell, or the status): Next and
// Previous in the children's order, the four directions only between cells, stopping at the
// board's edges as the cursor does; a child has no children. None past either end or an edge.
std::optional<std::int32_t> Neighbour(std::int32_t from, Navigation step, bool withStatus);

}  // namespace gomoku
