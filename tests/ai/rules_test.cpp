#include "ai/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/check_win.h"
#include "support/lines.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using testing::BoardFromPicture;
using testing::GameWith;
using testing::ScriptedRandom;

// --- Fallback draw and drift -------------------------------------------------------------

TEST(DrawFallback, DrawsXFirstAndRedrawsBothWhileTaken) {
  GameState g = GameWith({{5, 5}, {6, 7}}, {});
  ScriptedRandom random{0, 0, 1, 2, 3, 1};
  EXPECT_EQ(DrawFallback(g.Board, random), (Cell{8, 6}));
  EXPECT_EQ(random.ranges, std::vector<int>(6, 10)) << "always n = 10";
}

TEST(DrawFallback, FullCentralBlockGivesFirstEmptyCellWithoutDrawing) {
  GameState g;
  for (std::int32_t x = 5; x < 15; ++x)
    for (std::int32_t y = 5; y < 15; ++y)
      g.Board[x][y] = (x + 2 * y) % 4 < 2 ? CellPlayer : CellComputer;
  g.Board[0][0] = CellPlayer;
  ScriptedRandom random;
  EXPECT_EQ(DrawFallback(g.Board, random), (Cell{0, 1}));
  EXPECT_TRUE(random.ranges.empty());
}

struct DriftCase {
  const char* name;
  std::vector<Cell> computer;
  std::vector<Cell> player;
  Cell drawn;
  Cell expected;
};

class DriftCases : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DriftCases, MovesNextToOwnStonesInScanOrder) {
  const DriftCase& c = GetParam();
  const GameState g = testing::GameWith(c.player, c.computer);
  EXPECT_EQ(DriftToOwnStones(g.Board, c.drawn), c.expected);
}

// (5,5) d=0 right, (5,6) d=1 down-right, (5,7) d=2 down, (5,8) d=3 left, (5,9) d=4 up.
INSTANTIATE_TEST_SUITE_P(
    Fallback, DriftCases,
    ::testing::Values(DriftCase{"NoOwnStone", {}, {{10, 10}}, {5, 5}, {5, 5}},
                      DriftCase{"Right", {{10, 10}}, {}, {5, 5}, {11, 10}},
                      DriftCase{"DownRight", {{10, 10}}, {}, {5, 6}, {11, 11}},
                      DriftCase{"Down", {{10, 10}}, {}, {5, 7}, {10, 11}},
                      DriftCase{"Left", {{10, 10}}, {}, {5, 8}, {9, 10}},
                      DriftCase{"Up", {{10, 10}}, {}, {5, 9}, {10, 9}},
                      DriftCase{"ChainedThroughTwoStones", {{3, 4}, {9, 9}}, {}, {7, 7}, {10, 10}},
                      DriftCase{"RightOffBoard", {{19, 3}}, {}, {5, 5}, {5, 5}},
                      DriftCase{"DownRightOffRightEdge", {{19, 3}}, {}, {5, 6}, {5, 6}},
                      DriftCase{"DownRightOffBottomEdge", {{3, 19}}, {}, {5, 6}, {5, 6}},
                      DriftCase{"DownOffBottomEdge", {{3, 19}}, {}, {5, 7}, {5, 7}},
                      DriftCase{"LeftOffLeftEdge", {{0, 3}}, {}, {5, 8}, {5, 8}},
                      DriftCase{"UpOffTopEdge", {{3, 0}}, {}, {5, 9}, {5, 9}},
                      DriftCase{"NeighbourTaken", {{10, 10}}, {{11, 10}}, {5, 5}, {5, 5}},
                      DriftCase{"LastUsableStoneWins", {{2, 2}, {19, 19}}, {}, {5, 5}, {3, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Decisive moves ----------------------------------------------------------------------

TEST(DecisiveRules, NothingToCompleteLeavesBoardAndRecord) {
  GameState g = GameWith({{3, 3}, {4, 3}, {5, 3}}, {{3, 4}, {4, 4}, {5, 4}});
  g.WinX = 7;
  g.WinDir = DirDown;
  g.Winner = CellPlayer;
  const GameState before = g;
  EXPECT_EQ(WinRule(g), std::nullopt);
  EXPECT_EQ(BlockRule(g), std::nullopt);
  EXPECT_EQ(g.Board, before.Board);
  EXPECT_EQ(g.WinX, 7);
  EXPECT_EQ(g.WinDir, DirDown);
}

TEST(DecisiveRules, BlockLeavesThePlayersWouldBeFiveInTheRecord) {
  GameState g = GameWith(testing::Line(8, 2, DirDown, 4), {});
  const BoardArray before = g.Board;
  EXPECT_EQ(BlockRule(g), (Cell{8, 1}));
  EXPECT_EQ(g.Board, before) << "the trial stone is taken off again";
  EXPECT_EQ(g.Winner, CellPlayer);
  EXPECT_EQ((Cell{g.WinX, g.WinY}), (Cell{8, 1}));
  EXPECT_EQ(g.WinDir, DirDown);
}

TEST(DecisiveRules, TrialMakingTwoFivesRecordsTheOneTheCheckFindsFirst) {
  // (4, 4) completes a falling diagonal and a vertical; the diagonal's middle stone (2, 2)
  // comes before the vertical's (4, 2) in scan order.
  GameState g = GameWith({}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}});
  ASSERT_FALSE(CheckWin(g));
  EXPECT_EQ(WinRule(g), (Cell{4, 4}));
  EXPECT_EQ((Cell{g.WinX, g.WinY}), (Cell{0, 0}));
  EXPECT_EQ(g.WinDir, DirDownRight);
  EXPECT_EQ(g.Winner, CellComputer);
}

// --- Split threes ------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  std::vector<const char*> picture;
  CellValue side;
  std::optional<Cell> expected;
};

class SplitThreeCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitThreeCases, TakesTheGapOfAnOpenSplitThree) {
  const SplitCase& c = GetParam();
  BoardArray board{};
  std::int32_t y = 0;
  for (const char* row : c.picture) {
    const BoardArray one = BoardFromPicture({row});
    for (std::int32_t x = 0; x < BoardSize; ++x) board[x][y] = one[x][0];
    ++y;
  }
  EXPECT_EQ(SplitThreeRule(board, c.side), c.expected) << testing::PictureOf(board);
}

constexpr CellValue O = CellComputer;
constexpr CellValue X = CellPlayer;

INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitThreeCases,
    ::testing::Values(
        SplitCase{"Empty", {}, O, std::nullopt},
        SplitCase{"GapTwo", {"", "", "", "", "", "", "", "...OO.O"}, O, Cell{5, 7}},
        SplitCase{"GapOne", {"", "", "", "", "", "", "", "...O.OO"}, O, Cell{4, 7}},
        SplitCase{"PlayerShapeForRivalRule", {"", "", "...XX.X"}, X, Cell{5, 2}},
        SplitCase{"OtherSidesShapeIgnored", {"", "", "...XX.X"}, O, std::nullopt},
        SplitCase{"NoRoomLeftOfColumnZero", {"", "", "OO.O"}, O, std::nullopt},
        SplitCase{"NoRoomRightOfColumnNineteen", {"", "", "................OO.O"}, O, std::nullopt},
        SplitCase{"FitsAtLeftEdge", {"", "", ".OO.O."}, O, Cell{3, 2}},
        SplitCase{"FitsAtRightEdge", {"", "", "...............O.OO."}, O, Cell{16, 2}},
        SplitCase{"StoneBeforeBlocks", {"", "", "..XOO.O."}, O, std::nullopt},
        SplitCase{"StoneAfterBlocks", {"", "", "..O.OOX"}, O, std::nullopt},
        SplitCase{"TwoCellGapIsNoShape", {"", "", "..O..OO."}, O, std::nullopt},
        SplitCase{"VerticalAtTopEdge", {".", "O", "O", ".", "O", "."}, O, Cell{0, 3}},
        SplitCase{"VerticalTouchingTopEdge", {"O", "O", ".", "O", "."}, O, std::nullopt},
        SplitCase{"VerticalTouchingBottomEdge",
                  {"", "", "", "", "", "", "",    "",    "",    "",
                   "", "", "", "", "", "", "..O", "...", "..O", "..O"},
                  O,
                  std::nullopt},
        SplitCase{"FallingDiagonalGapOne", {"", ".O", "...", "...O", "....O"}, O, Cell{2, 2}},
        SplitCase{"RisingDiagonalGapTwo",
                  {"", "", "", "", "", "..........O", ".........O", "", ".......O"},
                  O,
                  Cell{8, 7}},
        SplitCase{"RisingDiagonalTouchingRightEdge",
                  {"", "...................O", "..................O", ".................",
                   "................O"},
                  O,
                  std::nullopt},
        SplitCase{"FirstAnchorInScanOrder",
                  {"", "..........O.OO", "", "", "", "", "", "", "", "", "", "", "....OO.O"},
                  O,
                  Cell{6, 12}},
        SplitCase{
            "SameAnchorDirectionOrder", {"", ".OO.O.", "..O", "...", "....O"}, O, Cell{3, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Run extension bounds at the edges ---------------------------------------------------

struct ExtensionCase {
  const char* name;
  std::vector<Cell> player;
  std::vector<Cell> computer;
  std::optional<Cell> ownThree, rivalThree, ownPair;
};

class ExtensionCases : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionCases, EachRuleKeepsToTheBoard) {
  const ExtensionCase& c = GetParam();
  const GameState g = testing::GameWith(c.player, c.computer);
  const RunLists lists = testing::SurveyOf(g.Board);
  EXPECT_EQ(OwnThreeRule(g.Board, lists.OwnThrees), c.ownThree);
  EXPECT_EQ(RivalThreeRule(g.Board, lists.RivalThrees), c.rivalThree);
  EXPECT_EQ(OwnPairRule(g.Board, lists.OwnPairs), c.ownPair);
}

using testing::Line;
INSTANTIATE_TEST_SUITE_P(
    Edges, ExtensionCases,
    ::testing::Values(
        ExtensionCase{"ThreeAtColumn2", {}, Line(2, 5, DirRight, 3), Cell{1, 5}, {}, Cell{1, 5}},
        ExtensionCase{"ThreeAtColumn1", {}, Line(1, 5, DirRight, 3), {}, {}, Cell{0, 5}},
        ExtensionCase{
            "ThreeAtColumn15", {}, Line(15, 5, DirRight, 3), Cell{14, 5}, {}, Cell{14, 5}},
        ExtensionCase{"ThreeAtColumn16", {}, Line(16, 5, DirRight, 3), {}, {}, Cell{15, 5}},
        ExtensionCase{"ThreeAtRow16Down", {}, Line(5, 16, DirDown, 3), {}, {}, Cell{5, 15}},
        ExtensionCase{"ThreeAtRow1Down", {}, Line(5, 1, DirDown, 3), {}, {}, Cell{5, 0}},
        ExtensionCase{"FallingThreeAtCorner", {}, Line(0, 0, DirDownRight, 3), {}, {}, Cell{3, 3}},
        ExtensionCase{
            "RisingThreeAtColumn17", {}, Line(17, 2, DirDownLeft, 3), Cell{18, 1}, {}, Cell{14, 5}},
        ExtensionCase{
            "RisingThreeAtColumn18", {}, Line(18, 2, DirDownLeft, 3), {}, {}, Cell{15, 5}},
        ExtensionCase{
            "RisingThreeNearBottom", {}, Line(6, 16, DirDownLeft, 3), {}, {}, Cell{3, 19}},
        ExtensionCase{"RivalAtColumn16", Line(16, 5, DirRight, 3), {}, {}, Cell{15, 5}, {}},
        ExtensionCase{"RivalAtColumn17", Line(17, 5, DirRight, 3), {}, {}, {}, {}},
        ExtensionCase{"RivalAtRow0", Line(5, 0, DirDown, 3), {}, {}, {}, {}},
        ExtensionCase{"RivalRisingAtColumn19", Line(19, 3, DirDownLeft, 3), {}, {}, {}, {}},
        ExtensionCase{
            "RivalRisingAtColumn18", Line(18, 3, DirDownLeft, 3), {}, {}, Cell{19, 2}, {}},
        ExtensionCase{"RivalRisingReachingColumn0", Line(2, 3, DirDownLeft, 3), {}, {}, {}, {}},
        ExtensionCase{
            "PairAtRightEdgeGoesBefore", {}, Line(18, 5, DirRight, 2), {}, {}, Cell{17, 5}},
        ExtensionCase{
            "PairBoxedInAtEdgeIsSkipped", {{17, 5}}, Line(18, 5, DirRight, 2), {}, {}, {}},
        ExtensionCase{
            "PairAtBottomEdgeGoesBefore", {}, Line(4, 18, DirDown, 2), {}, {}, Cell{4, 17}},
        ExtensionCase{
            "RisingPairAtTopEdgeGoesAfter", {}, Line(19, 0, DirDownLeft, 2), {}, {}, Cell{17, 2}},
        ExtensionCase{"BoxedPairSkippedForNext",
                      {{4, 5}, {7, 5}, {10, 5}},
                      {{5, 5}, {6, 5}, {11, 5}, {12, 5}},
                      {},
                      {},
                      Cell{13, 5}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RunExtension, FullListOfFailingThreesIsWalkedToItsEnd) {
  // 1001 records, none of which passes: the walk stops after the last, not past it.
  GameState g = GameWith({}, Line(1, 5, DirRight, 3));
  RunList threes;
  for (RunEntry& e : threes) e = {1, 5, DirRight};
  EXPECT_EQ(OwnThreeRule(g.Board, threes), std::nullopt);
}

}  // namespace
}  // namespace gomoku
