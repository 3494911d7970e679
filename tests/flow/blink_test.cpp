#include <gtest/gtest.h>

#include <vector>

#include "flow/game_flow.h"
#include "game/check_win.h"
#include "support/lines.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using testing::Line;

struct BlinkCase {
  const char* name;
  std::vector<Cell> stones;
  CellValue winner;
  std::vector<Cell> blinking;
};

class BlinkCases : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkCases, TicksHideAndRestoreExactlyTheRecordedFive) {
  const BlinkCase& c = GetParam();
  testing::FakeWindow window;
  testing::ScriptedRandom random;
  GameFlow flow(window, random);
  GameState& g = flow.Game();
  testing::Put(g, c.stones, c.winner);
  g.Board[0][19] = c.winner == CellPlayer ? CellComputer : CellPlayer;  // a bystander
  ASSERT_TRUE(CheckWin(g));
  const BoardArray shown = g.Board;
  BoardArray hidden = shown;
  for (Cell b : c.blinking) hidden[b.X][b.Y] = CellEmpty;

  for (int tick = 1; tick <= 4; ++tick) {
    SCOPED_TRACE(tick);
    flow.BlinkTick();
    const bool away = tick % 2 == 1;
    EXPECT_EQ(g.BlinkHidden, away ? 1 : 0);
    EXPECT_EQ(g.Board, away ? hidden : shown) << testing::PictureOf(g.Board);
    EXPECT_EQ(window.draws, tick);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fives, BlinkCases,
    ::testing::Values(BlinkCase{"PlayerHorizontal", Line(3, 7, DirRight, 5), CellPlayer,
                                Line(3, 7, DirRight, 5)},
                      BlinkCase{"ComputerRestoredAsComputer", Line(4, 4, DirDownRight, 5),
                                CellComputer, Line(4, 4, DirDownRight, 5)},
                      BlinkCase{"RisingDiagonal",
                                Line(10, 4, DirDownLeft, 5),
                                CellPlayer,
                                {{10, 4}, {9, 5}, {8, 6}, {7, 7}, {6, 8}}},
                      BlinkCase{"LineOfSixBlinksItsFirstFive", Line(3, 7, DirRight, 6),
                                CellComputer, Line(3, 7, DirRight, 5)},
                      BlinkCase{"TwoFivesThroughOneStone",
                                [] {
                                  auto cells = Line(0, 10, DirRight, 5);
                                  for (Cell c : Line(2, 8, DirDown, 5)) cells.push_back(c);
                                  return cells;
                                }(),
                                CellPlayer, Line(0, 10, DirRight, 5)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Blink, NewGameInEitherPhaseStopsItAndTheNextFiveStartsHidden) {
  for (int ticks : {1, 2}) {
    SCOPED_TRACE(ticks);
    testing::FakeWindow window;
    testing::ScriptedRandom random;
    GameFlow flow(window, random);
    window.flow = &flow;
    GameState& g = flow.Game();
    testing::Put(g, Line(3, 3, DirDown, 4), CellPlayer);
    flow.FormMouseDown(25 * 4 + 1, 25 * 8 + 1);  // (3, 7) makes the five
    ASSERT_TRUE(window.timerOn);
    for (int i = 0; i < ticks; ++i) flow.BlinkTick();

    flow.N3Click();
    EXPECT_FALSE(window.timerOn);
    EXPECT_EQ(g.Board, BoardArray{});
    EXPECT_EQ(g.BlinkHidden, 0);

    testing::Put(g, Line(10, 3, DirRight, 5), CellComputer);
    ASSERT_TRUE(CheckWin(g));
    flow.BlinkTick();
    EXPECT_EQ(g.BlinkHidden, 1);
    EXPECT_EQ(g.Board, BoardArray{});
  }
}

}  // namespace
}  // namespace gomoku
