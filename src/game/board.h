#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gomoku {

inline constexpr std::int32_t BoardSize = 20;

// Chance places stones in the central block, columns and rows 5..14: 5 + a draw in 0..9.
inline constexpr std::int32_t CentreBlockFirst = 5;
inline constexpr int CentreDrawRange = 10;

// One byte a cell. Its own type, so that a cell and a direction cannot stand in for each other.
enum class CellValue : std::uint8_t {
  CellEmpty = 0,
  CellPlayer = 1,    // drawn black; the side that opens a demonstration
  CellComputer = 2,  // drawn white
};
using enum CellValue;

// Indexed [x][y]: x is the column (0 at the left), y the row (0 at the top).
using BoardArray = std::array<std::array<CellValue, BoardSize>, BoardSize>;
static_assert(sizeof(BoardArray) == BoardSize * BoardSize, "the board is 400 plain bytes");

// Direction codes, shared by the win record and the computer player's run lists.
enum class Direction : std::uint8_t {
  DirNone = 0,
  DirRight = 1,      // (+1, 0)
  DirDownRight = 2,  // (+1, +1)
  DirDown = 3,       // (0, +1)
  DirDownLeft = 4,   // (-1, +1)
};
using enum Direction;
static_assert(sizeof(CellValue) == 1 && sizeof(Direction) == 1);

// The four directions of a line, in the order of their codes.
inline constexpr Direction LineDirections[] = {DirRight, DirDownRight, DirDown, DirDownLeft};

struct Step {
  std::int32_t Dx;
  std::int32_t Dy;
};

constexpr Step StepOf(Direction dir) {
  switch (dir) {
    case DirRight: return {1, 0};
    case DirDownRight: return {1, 1};
    case DirDown: return {0, 1};
    case DirDownLeft: return {-1, 1};
    default: return {0, 0};
  }
}

struct Cell {
  std::int32_t X;
  std::int32_t Y;
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr bool OnBoard(std::int32_t x, std::int32_t y) {
  return x >= 0 && x < BoardSize && y >= 0 && y < BoardSize;
}

// The cell k steps from (x, y) along dir.
constexpr Cell Along(std::int32_t x, std::int32_t y, Direction dir, std::int32_t k) {
  const Step s = StepOf(dir);
  return {x + k * s.Dx, y + k * s.Dy};
}

constexpr bool OnBoard(Cell c) { return OnBoard(c.X, c.Y); }

// Stops the program with the cell's coordinates: a read or write off the board is a slip in
// the bounds that guard it, never something to carry on from.
[[noreturn]] void OffBoard(Cell c);

// Every board access in the game goes through At. Checked builds (debug, and the presets'
// standard-library assertions) stop at a cell off the board: such a read may still land
// inside the 400 bytes, where no sanitizer sees it.
#if !defined(NDEBUG) || defined(_GLIBCXX_ASSERTIONS)
inline constexpr bool CheckedBoardAccess = true;
#else
inline constexpr bool CheckedBoardAccess = false;
#endif

inline void CheckOnBoard(Cell c) {
  if constexpr (CheckedBoardAccess) {
    if (!OnBoard(c)) OffBoard(c);
  }
}
inline CellValue& At(BoardArray& board, Cell c) {
  CheckOnBoard(c);
  return board[static_cast<std::size_t>(c.X)][static_cast<std::size_t>(c.Y)];
}
inline CellValue At(const BoardArray& board, Cell c) {
  CheckOnBoard(c);
  return board[static_cast<std::size_t>(c.X)][static_cast<std::size_t>(c.Y)];
}

bool HasEmptyCell(const BoardArray& board);

// Everything a game is: the board, the record of the last five found and the two flags.
// All of it starts at zero.
struct GameState {
  BoardArray Board{};
  std::uint8_t BlinkHidden = 0;
  std::int32_t WinX = 0;  // first stone of the recorded five
  std::int32_t WinY = 0;
  Direction WinDir = DirNone;
  CellValue Winner = CellEmpty;
  std::uint8_t GameOver = 0;

  CellValue& At(Cell c) { return gomoku::At(Board, c); }
  CellValue At(Cell c) const { return gomoku::At(Board, c); }
};

}  // namespace gomoku
