#include <gtest/gtest.h>

#include "ai/computer_move.h"
#include "ai/rules.h"
#include "flow/game_flow.h"
#include "game/check_win.h"
#include "game/game_random.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

// After every call exactly one cell changed, from empty to the computer's stone. Under the
// sanitizer build the same runs also show that no call reads outside the board.
void ExpectOneComputerStone(const BoardArray& before, const BoardArray& after) {
  const std::vector<Cell> changed = testing::ChangedCells(before, after);
  for (Cell c : changed) {
    EXPECT_EQ(At(before, c), CellEmpty) << "at " << c.X << "," << c.Y;
    EXPECT_EQ(At(after, c), CellComputer) << "at " << c.X << "," << c.Y;
  }
  EXPECT_EQ(changed.size(), 1u) << testing::PictureOf(before);
}

using testing::PlaceWithoutFive;

// The player half of the time clicks at random and otherwise plays the computer's own rules
// for its side, which makes for long games with both sides' shapes on the board.
TEST(ComputerMoveProperty, RealGamesAgainstAMixedPlayer) {
  int moves = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom player(seed * 7919u);
    GameRandom random(seed);
    GameState g;
    for (;;) {
      if (player.Random(2) == 0) {
        SwapSides(g.Board);
        ComputerMove(g, random);
        SwapSides(g.Board);
      } else {
        const auto cell = [&] { return player.Random(BoardSize); };
        Cell c{cell(), cell()};
        while (g.At(c) != CellEmpty) c = {cell(), cell()};
        g.At(c) = CellPlayer;
      }
      if (CheckWin(g) || !HasEmptyCell(g.Board)) break;
      const BoardArray before = g.Board;
      ComputerMove(g, random);
      ExpectOneComputerStone(before, g.Board);
      ++moves;
      if (CheckWin(g) || !HasEmptyCell(g.Board)) break;
    }
  }
  EXPECT_GT(moves, 300);
}

struct Generated {
  const char* name;
  bool edgesOnly;
  int stones;
};

class GeneratedBoards : public ::testing::TestWithParam<Generated> {};

TEST_P(GeneratedBoards, EveryCallPlacesExactlyOneStone) {
  const Generated& p = GetParam();
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom gen(seed);
    const auto coord = [&] { return gen.Random(BoardSize); };
    const auto side = [&] { return 1 + gen.Random(2); };
    const auto edge = [&] { return gen.Random(4); };
    GameState g;
    for (int placed = 0, tries = 0; placed < p.stones && tries < 20 * p.stones; ++tries) {
      Cell c{coord(), coord()};
      if (p.edgesOnly) {
        const int e = edge();  // pin one coordinate to the two outermost lines
        const std::int32_t line = e % 2 == 0 ? e / 2 : BoardSize - 1 - e / 2;
        (edge() % 2 == 0 ? c.X : c.Y) = line;
      }
      if (g.At(c) == CellEmpty && PlaceWithoutFive(g, c, static_cast<CellValue>(side()))) ++placed;
    }
    ASSERT_FALSE(CheckWin(g));
    GameRandom random(seed);
    const BoardArray before = g.Board;
    ComputerMove(g, random);
    if (HasEmptyCell(before)) {
      ExpectOneComputerStone(before, g.Board);
    } else {
      EXPECT_EQ(g.Board, before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, GeneratedBoards,
                         ::testing::Values(Generated{"Sparse", false, 20},
                                           Generated{"MidGame", false, 60},
                                           Generated{"Dense", false, 300},
                                           Generated{"NearlyFull", false, 400},
                                           Generated{"EdgeHeavy", true, 120}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace gomoku

namespace gomoku {
namespace {

// The decisive rules must agree with their plain form (a trial stone and a full five check
// on every empty cell) on the cell and on the win record they leave.
using testing::PlainCompletingCell;

TEST(DecisiveRulesProperty, AgreeWithTrialAndFullCheckOnCellAndRecord) {
  int yielded = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom gen(seed);
    const auto coord = [&] { return gen.Random(BoardSize); };
    GameState g;
    g.WinX = 4;  // a stale record, kept when nothing yields
    g.WinDir = DirDown;
    const int stones = 20 + static_cast<int>(seed % 7) * 40;
    for (int i = 0; i < stones; ++i) {
      const Cell c{coord(), coord()};
      if (g.At(c) == CellEmpty) PlaceWithoutFive(g, c, static_cast<CellValue>(1 + i % 2));
    }
    for (CellValue side : {CellComputer, CellPlayer}) {
      GameState fast = g, plain = g;
      const std::optional<Cell> got = side == CellComputer ? WinRule(fast) : BlockRule(fast);
      EXPECT_EQ(got, PlainCompletingCell(plain, side));
      EXPECT_EQ(fast.Board, g.Board);
      EXPECT_EQ((Cell{fast.WinX, fast.WinY}), (Cell{plain.WinX, plain.WinY}));
      EXPECT_EQ(fast.WinDir, plain.WinDir);
      EXPECT_EQ(fast.Winner, plain.Winner);
      yielded += got.has_value();
    }
  }
  EXPECT_GT(yielded, 100);
}

}  // namespace
}  // namespace gomoku
