#include "game/board.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "ai/run_lists.h"

namespace gomoku {
namespace {

// A cell value and a direction are one byte each, and neither passes for the other (nor for
// a plain number), so swapped arguments do not compile.
static_assert(sizeof(CellValue) == 1 && sizeof(Direction) == 1);
static_assert(sizeof(BoardArray) == 400 && std::is_trivially_copyable_v<BoardArray>);
static_assert(!std::is_convertible_v<CellValue, Direction>);
static_assert(!std::is_convertible_v<Direction, CellValue>);
static_assert(!std::is_convertible_v<int, CellValue> && !std::is_convertible_v<int, Direction>);
static_assert(!std::is_invocable_v<decltype(StepOf), CellValue>);
static_assert(
    !std::is_invocable_v<decltype(&RunLists::AddOwnRun), RunLists&, std::uint8_t, Cell, CellValue>);

// A slip of one in a bound reads a neighbouring column's cell, still inside the board's
// 400 bytes; only the accessor's own check sees it. GoogleTest has no death tests under
// emscripten: this one runs in the native and Windows builds.
#if GTEST_HAS_DEATH_TEST
TEST(BoardAccessDeathTest, CellOffTheBoardStopsTheProgram) {
  if (!CheckedBoardAccess) GTEST_SKIP() << "unchecked build";
  GameState g;
  const GameState& read = g;
  EXPECT_DEATH((void)read.At({3, 20}), "off the board at \\(3, 20\\)");
  EXPECT_DEATH((void)At(g.Board, {-1, 0}), "off the board at \\(-1, 0\\)");
  EXPECT_DEATH(g.At({20, 19}) = CellPlayer, "off the board at \\(20, 19\\)");
}
#endif

TEST(BoardAccess, EveryCellOnTheBoardIsItsOwnByte) {
  GameState g;
  g.At({19, 0}) = CellPlayer;
  g.At({0, 19}) = CellComputer;
  EXPECT_EQ(g.Board[19][0], CellPlayer);
  EXPECT_EQ(At(g.Board, {0, 19}), CellComputer);
  EXPECT_EQ(At(g.Board, {19, 19}), CellEmpty);
}

}  // namespace
}  // namespace gomoku
