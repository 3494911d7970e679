#include "ai/computer_move.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/check_win.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using testing::GameWith;
using testing::ScriptedRandom;

struct MoveCase {
  const char* name;
  std::vector<Cell> player;
  std::vector<Cell> computer;
  std::vector<int> draws;  // the fallback draw: x, then y, again while taken
  Cell expected;
};

class ComputerMoveCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ComputerMoveCases, PlacesOneStoneWhereTheCascadeSays) {
  const MoveCase& c = GetParam();
  GameState g = GameWith(c.player, c.computer);
  const BoardArray before = g.Board;
  ScriptedRandom random;
  for (int d : c.draws) random.Push({d});

  ComputerMove(g, random);

  EXPECT_EQ(random.Left(), 0u) << "every scripted draw is taken, even when a rule decides";
  EXPECT_EQ(g.At(c.expected), CellComputer) << testing::PictureOf(g.Board);
  BoardArray expected = before;
  expected[c.expected.X][c.expected.Y] = CellComputer;
  EXPECT_EQ(g.Board, expected) << "exactly one cell changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cascade, ComputerMoveCases,
    ::testing::Values(
        // Fallback: drawn cell, drift next to the computer's own stones.
        MoveCase{"FirstReplyIsTheDrawnCell", {{7, 7}}, {}, {3, 4}, {8, 9}},
        MoveCase{"TakenDrawnCellIsDrawnAgainBothCoordinates", {{5, 5}}, {}, {0, 0, 1, 2}, {6, 7}},
        MoveCase{"DriftRightWhenSumIsZeroModFive", {}, {{10, 10}}, {0, 0}, {11, 10}},
        MoveCase{"DriftDownRightWhenSumIsOneModFive", {}, {{10, 10}}, {0, 1}, {11, 11}},
        MoveCase{"DriftFollowsTheMovedCandidate", {}, {{3, 4}, {9, 9}}, {2, 2}, {10, 10}},
        // Decisive moves.
        MoveCase{"WinBeforeBlock",
                 {{3, 9}, {4, 9}, {5, 9}, {6, 9}},
                 {{3, 7}, {4, 7}, {5, 7}, {6, 7}},
                 {9, 9},
                 {2, 7}},
        MoveCase{
            "BlockTakesTheFirstOfTwoCells", {{3, 9}, {4, 9}, {5, 9}, {6, 9}}, {}, {9, 9}, {2, 9}},
        MoveCase{"WinInTheGap", {}, {{3, 3}, {4, 3}, {6, 3}, {7, 3}}, {9, 9}, {5, 3}},
        MoveCase{"WinJoiningIntoSix", {}, {{2, 5}, {3, 5}, {5, 5}, {6, 5}, {7, 5}}, {9, 9}, {4, 5}},
        MoveCase{"BlockBeforeOwnSplitThree",
                 {{3, 9}, {3, 10}, {3, 11}, {3, 12}},
                 {{10, 2}, {11, 2}, {13, 2}},
                 {9, 9},
                 {3, 8}},
        // Split threes.
        MoveCase{"OwnGapTwo", {}, {{3, 7}, {4, 7}, {6, 7}}, {9, 9}, {5, 7}},
        MoveCase{"OwnGapOne", {}, {{3, 7}, {5, 7}, {6, 7}}, {9, 9}, {4, 7}},
        MoveCase{"OwnSplitThreeAnchorLargestXOnRisingLine",
                 {},
                 {{10, 5}, {9, 6}, {7, 8}},
                 {9, 9},
                 {8, 7}},
        MoveCase{"RivalSplitThree", {{3, 7}, {4, 7}, {6, 7}}, {}, {9, 9}, {5, 7}},
        MoveCase{"OwnSplitThreeWhereverTheRivalsLies",
                 {{2, 2}, {3, 2}, {5, 2}},
                 {{10, 12}, {11, 12}, {13, 12}},
                 {9, 9},
                 {12, 12}},
        // Run extension.
        MoveCase{"OwnThreeExtendsBefore", {}, {{5, 5}, {6, 5}, {7, 5}}, {9, 9}, {4, 5}},
        MoveCase{"OwnThreeExtendsAfterWhenBeforeIsTaken",
                 {{4, 5}},
                 {{5, 5}, {6, 5}, {7, 5}},
                 {9, 9},
                 {8, 5}},
        MoveCase{"OwnThreeWithTwoEndsTakenFallsToPairs",
                 {{4, 5}, {9, 5}},
                 {{5, 5}, {6, 5}, {7, 5}},
                 {9, 9},
                 {8, 5}},
        MoveCase{"OwnThreeAtLeftEdgeFallsToPair", {}, {{1, 5}, {2, 5}, {3, 5}}, {9, 9}, {0, 5}},
        MoveCase{"RivalOpenThreeBlockedInFront", {{5, 5}, {6, 5}, {7, 5}}, {}, {9, 9}, {4, 5}},
        MoveCase{
            "RivalThreeClosedBehindIsLeft", {{5, 5}, {6, 5}, {7, 5}}, {{8, 5}}, {9, 9}, {14, 14}},
        MoveCase{"RivalThreeClosedInFrontIsNotBlockedBehind",
                 {{5, 5}, {6, 5}, {7, 5}},
                 {{4, 5}},
                 {9, 9},
                 {3, 5}},
        MoveCase{
            "RivalThreeAtColumnZeroIsNeverBlocked", {{0, 5}, {1, 5}, {2, 5}}, {}, {9, 9}, {14, 14}},
        MoveCase{"OwnPairAtEdgeExtendsAfter", {}, {{0, 5}, {1, 5}}, {9, 9}, {2, 5}},
        MoveCase{"OwnThreeBeforeRivalThree",
                 {{2, 2}, {3, 2}, {4, 2}},
                 {{12, 15}, {13, 15}, {14, 15}},
                 {9, 9},
                 {11, 15}},
        MoveCase{"RivalThreeBeforeOwnPair",
                 {{10, 10}, {11, 10}, {12, 10}},
                 {{2, 2}, {3, 2}},
                 {9, 9},
                 {9, 10}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ComputerMove, FullBoardIsLeftAsItIs) {
  GameState g;
  for (std::int32_t x = 0; x < BoardSize; ++x)
    for (std::int32_t y = 0; y < BoardSize; ++y)
      g.Board[x][y] = (x + y / 2) % 2 ? CellPlayer : CellComputer;
  const GameState before = g;
  ScriptedRandom random;  // no draws to give: taking one would fail
  ComputerMove(g, random);
  EXPECT_EQ(g.Board, before.Board);
}

}  // namespace
}  // namespace gomoku
