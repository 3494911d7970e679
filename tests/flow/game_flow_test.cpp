#include "flow/game_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/check_win.h"
#include "game/game_random.h"
#include "support/lines.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using testing::CountCells;
using testing::FakeWindow;
using testing::ScriptedRandom;

using Table = testing::FlowTable;

// A five-free colouring of the whole board, half of each side.
CellValue Pattern(std::int32_t x, std::int32_t y) {
  // Along a row the colours run in pairs, down a column they alternate, and on both diagonals
  // equal stones also come at most two together. Down a falling diagonal, for example, the sum
  // grows by 3 a step, giving remainders 0, 3, 2, 1 and so one, two, two.
  return (x + 2 * y) % 4 < 2 ? CellPlayer : CellComputer;
}

// The winning record outlives a new game, so WinX, WinDir and Winner mean nothing unless GameOver
// is set. The log also fixes the order: the blink timer stops before the repaint.
TEST(NewGame, ClearsBoardStopsBlinkKeepsRecordAndRepaints) {
  Table t;
  t.game().Board[4][4] = CellPlayer;
  t.game().GameOver = 1;
  t.game().BlinkHidden = 1;
  t.game().WinX = 3;
  t.game().WinDir = DirDown;
  t.game().Winner = CellComputer;

  t.flow.NewGame();

  EXPECT_EQ(t.game().Board, BoardArray{});
  EXPECT_EQ(t.game().GameOver, 0);
  EXPECT_EQ(t.game().BlinkHidden, 0);
  EXPECT_EQ(t.game().WinX, 3);
  EXPECT_EQ(t.game().WinDir, DirDown);
  EXPECT_EQ(t.game().Winner, CellComputer);
  EXPECT_EQ(t.window.log, (std::vector<std::string>{"timer off", "draw"}));
}

TEST(FormCreate, SeedsOnceAndStartsAnEmptyGame) {
  Table t;
  t.flow.FormCreate();
  EXPECT_EQ(t.random.randomized, 1);
  EXPECT_EQ(t.game().Board, BoardArray{});
  EXPECT_FALSE(t.window.timerOn);
}

struct ClickCase {
  int x, y;
  // Empty when the press lies off the grid and must play nothing.
  std::optional<Cell> cell;
};

class ClickMapping : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickMapping, PixelToCellTruncatesTowardZero) {
  const ClickCase& c = GetParam();
  Table t;
  t.random.Push({9, 9});  // the computer's reply, if any, goes to (14, 14)
  t.flow.FormMouseDown(c.x, c.y);

  if (c.cell) {
    EXPECT_EQ(t.game().At(*c.cell), CellPlayer);
    EXPECT_EQ(CountCells(t.game().Board, CellPlayer), 1);
    EXPECT_EQ(CountCells(t.game().Board, CellComputer), 1) << "the computer answers at once";
    // One repaint comes with the press itself, one with the player's stone and one with the reply.
    EXPECT_EQ(t.window.draws, 3);
  } else {
    EXPECT_EQ(t.game().Board, BoardArray{});
    EXPECT_EQ(t.window.log, std::vector<std::string>{"draw"}) << "only the repaint";
    // Both pushed numbers are still waiting, so the computer was not asked for a move.
    EXPECT_EQ(t.random.Left(), 2u);
  }
  EXPECT_TRUE(t.window.announced.empty());
}

// The expected cells fit (pixel - 25) / 25 with the fraction dropped toward zero. So 49 gives 0
// and 50 gives 1, while 1 gives -24 / 25, which is 0: the margin before the grid still counts as
// the first column or row. Pixel 0 gives exactly -1 and 525 gives 20, both off the board.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ClickMapping,
    ::testing::Values(ClickCase{30, 30, Cell{0, 0}}, ClickCase{524, 524, Cell{19, 19}},
                      ClickCase{10, 40, Cell{0, 0}}, ClickCase{40, 10, Cell{0, 0}},
                      ClickCase{1, 1, Cell{0, 0}}, ClickCase{49, 74, Cell{0, 1}},
                      ClickCase{50, 75, Cell{1, 2}}, ClickCase{112, 212, Cell{3, 7}},
                      ClickCase{500, 24, Cell{19, 0}}, ClickCase{0, 30, std::nullopt},
                      ClickCase{30, 0, std::nullopt}, ClickCase{525, 30, std::nullopt},
                      ClickCase{30, 525, std::nullopt}, ClickCase{549, 549, std::nullopt},
                      ClickCase{-30, 30, std::nullopt}, ClickCase{30, 10000, std::nullopt}));

// The flow's side of a finger: the mark follows it while the game is on, repainting only when
// it moves, and the lift plays only where the mark was still on.
TEST(FingerAim, MarksWhileTheGameIsOnRepaintsOnEachMoveAndPlaysOnlyIfTheMarkWasOn) {
  Table t(testing::ReplyAt({19, 19}));
  const double scale = 1.5;
  struct Step {
    const char* what;
    std::optional<Cell> at;  // where the finger is; none off the grid
    std::optional<Cell> marked;
    int draws;  // repaints so far
    // Defaulted so that rows which play nothing can leave it out.
    std::optional<Cell> played = std::nullopt;
  } const steps[] = {
      {"down", Cell{3, 4}, Cell{3, 4}, 1},
      {"move", Cell{3, 4}, Cell{3, 4}, 1},  // resting still: no repaint
      {"move", Cell{3, 5}, Cell{3, 5}, 2},
      {"move", std::nullopt, std::nullopt, 3},  // slid off the grid
      {"up", Cell{3, 5}, std::nullopt, 3},      // so lifting plays nothing, back on it or not
      {"down", Cell{0, 0}, Cell{0, 0}, 4},
      {"up", Cell{0, 0}, std::nullopt, 8, Cell{0, 0}},  // the mark, the stone, the reply
      {"down", Cell{6, 6}, Cell{6, 6}, 9},
      {"cancel", {}, std::nullopt, 10},  // the system took the touch over
      {"up", Cell{6, 6}, std::nullopt, 10},
      {"over", {}, std::nullopt, 10},
      {"down", Cell{7, 7}, std::nullopt, 10},  // a finished game marks nothing
      {"up", Cell{7, 7}, std::nullopt, 10},
  };
  for (const Step& s : steps) {
    const std::string what = s.what;
    const PointF at = s.at ? testing::PointIn(*s.at, scale)
                           : PointF{545 * scale, 545 * scale};  // the margin past T20
    // Taken afresh before every step, so a stone from an earlier step does not count as a change.
    const BoardArray before = t.game().Board;
    if (what == "down") t.flow.FingerDown(1, at.X, at.Y, scale);
    if (what == "move") t.flow.FingerMove(1, at.X, at.Y, scale);
    if (what == "up") t.flow.FingerUp(1, at.X, at.Y, scale);
    if (what == "cancel") t.flow.FingerCancel(1);
    if (what == "over") t.game().GameOver = 1;
    const auto step = &s - steps;
    EXPECT_EQ(t.flow.AimCell(), s.marked) << "step " << step;
    EXPECT_EQ(t.window.draws, s.draws) << "step " << step;
    const std::vector<Cell> changed = testing::ChangedCells(before, t.game().Board);
    if (s.played) {
      EXPECT_EQ(t.game().At(*s.played), CellPlayer) << "step " << step;
    } else {
      EXPECT_TRUE(changed.empty()) << "step " << step;
    }
  }
}

// Every press comes in through one entry, at any scale: the ring goes (a finger's too), and the
// press plays the cell under it as FormMouseDown does at scale 1.
TEST(PressAt, HidesTheRingAndPlaysTheCellUnderThePressAtAnyScale) {
  for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    Table t(testing::ReplyAt({19, 19}));
    t.flow.BoardFocus(true);
    // Focus comes first, then a key brings up the ring; the test needs it showing before the press
    // can be seen to hide it.
    t.flow.KeyDown(KeyEvent{KeyName::Left});
    ASSERT_TRUE(t.flow.RingCell());
    const PointF at = testing::PointIn({3, 7}, scale);
    t.flow.PressAt(at.X, at.Y, scale);
    EXPECT_EQ(t.flow.RingCell(), std::nullopt);
    EXPECT_EQ(t.game().At({3, 7}), CellPlayer);
    t.flow.KeyDown(KeyEvent{KeyName::Left});
    ASSERT_TRUE(t.flow.RingCell());
    t.flow.FingerDown(1, at.X, at.Y, scale);
    EXPECT_EQ(t.flow.RingCell(), std::nullopt) << "a finger is a pointer too";
    // The square's edges: its own first device pixel plays it, the one before does not.
    Table e(testing::ReplyAt({19, 19}));
    // Column 5 starts at 150 pixels at scale 1, which is 187.5 at scale 1.25. The drawn square and
    // the press must settle such half pixels the same way, or a press on a square's edge would
    // play its neighbour.
    const DeviceRect r = CellRect({5, 2}, scale);
    e.flow.PressAt(r.Left - 1, r.Top, scale);
    EXPECT_EQ(e.game().At({5, 2}), CellEmpty);
    EXPECT_EQ(e.game().At({4, 2}), CellPlayer);
  }
}

// The picture shows what the flow holds: the finger's mark and the ring, each only while on.
TEST(Picture, ShowsTheBoardTheFingersMarkAndTheRingAsTheFlowHoldsThem) {
  Table t;
  t.game().At({2, 2}) = CellComputer;
  // Fills must agree in order, place and colour; discs are compared by number only.
  const auto same = [](const BoardPicture& a, const BoardPicture& b) {
    if (a.Fills.size() != b.Fills.size() || a.Discs.size() != b.Discs.size()) return false;
    for (std::size_t i = 0; i < a.Fills.size(); ++i) {
      if (!(a.Fills[i].Rect == b.Fills[i].Rect) || !(a.Fills[i].Colour == b.Fills[i].Colour)) {
        return false;
      }
    }
    return a.Side == b.Side;
  };
  EXPECT_TRUE(same(t.flow.Picture(2), ComposeBoardPicture(t.game().Board, 2)));
  const PointF at = testing::PointIn({4, 9}, 2);
  t.flow.FingerDown(1, at.X, at.Y, 2);
  EXPECT_TRUE(same(t.flow.Picture(2), ComposeBoardPicture(t.game().Board, 2, Cell{4, 9})));
  t.flow.FingerCancel(1);
  // The finger's mark was cancelled just above, so the next picture holds the ring alone, one row
  // above the starting cell (10, 10).
  t.flow.BoardFocus(true);
  t.flow.KeyDown(KeyEvent{KeyName::Up});
  EXPECT_TRUE(same(t.flow.Picture(1.5),
                   ComposeBoardPicture(t.game().Board, 1.5, std::nullopt, Cell{10, 9})));
}

TEST(FormMouseDown, OccupiedCellChangesNothing) {
  Table t;
  t.game().Board[0][0] = CellComputer;
  const BoardArray before = t.game().Board;
  t.flow.FormMouseDown(30, 30);
  EXPECT_EQ(t.game().Board, before);
  EXPECT_EQ(t.window.log, std::vector<std::string>{"draw"});
}

// GameOver is tested before anything is drawn, unlike a press on an occupied cell, which still
// repaints once.
TEST(FormMouseDown, FinishedGameIgnoresClicksWithoutRepaint) {
  Table t;
  t.game().GameOver = 1;
  t.flow.FormMouseDown(300, 300);
  EXPECT_EQ(t.game().Board, BoardArray{});
  EXPECT_TRUE(t.window.log.empty());
}

// Four stones stand at (3, 7) to (6, 7) and the press adds (7, 7). The stone is drawn before the
// message opens, and the blink timer starts only after it closes, so the player sees the finished
// five behind the message.
TEST(FormMouseDown, PlayersFiveEndsTheGameWithoutAReply) {
  Table t;  // no draws scripted: a computer move would fail the test
  testing::Put(t.game(), testing::Line(3, 7, DirRight, 4), CellPlayer);
  t.flow.FormMouseDown(25 + 25 * 7 + 5, 25 + 25 * 7 + 5);  // (7, 7)

  EXPECT_EQ(t.window.log,
            (std::vector<std::string>{"draw", "draw", "announce 1", "closed", "timer on"}));
  EXPECT_EQ(t.window.gameOverWhenAnnounced, std::vector<std::uint8_t>{0})
      << "the board locks only after the message is closed";
  EXPECT_EQ(t.game().GameOver, 1);
  EXPECT_EQ(CountCells(t.game().Board, CellComputer), 0);
  EXPECT_EQ((Cell{t.game().WinX, t.game().WinY}), (Cell{3, 7}));
}

// The player's stone at (0, 0) leaves the column of four open, and the computer completes it above
// at (10, 1). That is why the record starts there and not at (10, 2), where the four began.
TEST(FormMouseDown, ComputersFiveIsAnnouncedOnce) {
  Table t;
  testing::Put(t.game(), testing::Line(10, 2, DirDown, 4), CellComputer);
  t.random.Push({0, 0});
  t.flow.FormMouseDown(30, 30);

  EXPECT_EQ(t.window.announced, std::vector<CellValue>{CellComputer});
  EXPECT_EQ(t.window.log.back(), "timer on");
  EXPECT_EQ(t.game().GameOver, 1);
  EXPECT_EQ(t.game().Winner, CellComputer);
  EXPECT_EQ((Cell{t.game().WinX, t.game().WinY}), (Cell{10, 1}));
}

// The player's stone fills the board, so there is no cell left for a reply and no number is pushed
// for one. A full board without a five sets no GameOver and starts no timer.
TEST(FormMouseDown, LastEmptyCellWithoutFiveLeavesTheGameOpen) {
  Table t;
  for (std::int32_t x = 0; x < BoardSize; ++x)
    for (std::int32_t y = 0; y < BoardSize; ++y) t.game().Board[x][y] = Pattern(x, y);
  t.game().Board[0][0] = CellEmpty;  // Pattern(0, 0) is the player's
  ASSERT_FALSE(CheckWin(t.game()));

  t.flow.FormMouseDown(30, 30);

  EXPECT_EQ(t.game().Board[0][0], CellPlayer);
  EXPECT_TRUE(t.window.announced.empty());
  EXPECT_EQ(t.game().GameOver, 0);
  EXPECT_FALSE(t.window.timerOn);
}

// The stone lands at 5 plus each number drawn: 3 gives row 8 and 7 gives column 12. As the board
// is indexed by column first, that is Board[12][8].
TEST(N4Click, ComputerOpensInTheCentreRowDrawnFirst) {
  Table t;
  t.game().GameOver = 1;
  t.random.Push({3, 7});
  t.flow.N4Click();
  EXPECT_EQ(t.game().Board[12][8], CellComputer);
  EXPECT_EQ(CountCells(t.game().Board, CellEmpty), 399);
  EXPECT_EQ(t.game().GameOver, 0);
  EXPECT_EQ(t.window.log.back(), "draw");
}

TEST(N3Click, IsANewGame) {
  Table t;
  t.game().Board[1][1] = CellPlayer;
  t.game().GameOver = 1;
  t.flow.N3Click();
  EXPECT_EQ(t.game().Board, BoardArray{});
  EXPECT_EQ(t.game().GameOver, 0);
}

// The same numbers as for N4Click land on the mirrored cell: 3 now gives column 8 and 7 gives row
// 12. Swapping the two draws would change which opening a given seed produces.
TEST(N5Click, FirstStoneColumnDrawnFirst) {
  // Stop the demonstration right after its first move to see the opening stone.
  Table t([](GameState& g, RandomSource&) {
    testing::Put(g, testing::Line(0, 0, DirRight, 5), CellComputer);
  });
  t.random.Push({3, 7});
  t.flow.N5Click();
  EXPECT_EQ(t.game().Board[8][12], CellPlayer);
}

TEST(N5Click, DemonstrationsPlayToAFiveWithFairStoneCounts) {
  int wins[3] = {0, 0, 0};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    FakeWindow window;
    GameRandom random(seed);
    GameFlow flow(window, random);
    // The flow takes the window when it is built, so the pointer back to its game can only be
    // filled in afterwards.
    window.game = &flow.Game();
    flow.N5Click();

    const GameState& g = flow.Game();
    // CheckWin writes its record into the state it is given, so it runs on a copy and the flow's
    // own record stays available for comparison.
    GameState check = g;
    ASSERT_TRUE(CheckWin(check)) << testing::PictureOf(g.Board);
    EXPECT_EQ(check.Winner, g.Winner);
    EXPECT_TRUE(window.announced.empty()) << "a demonstration shows no message";
    EXPECT_EQ(g.GameOver, 1);
    EXPECT_TRUE(window.timerOn);
    const int side1 = CountCells(g.Board, CellPlayer), side2 = CountCells(g.Board, CellComputer);
    // Side 1 lays the opening stone and the sides then alternate, so side 1 is one stone ahead
    // when it wins and level when side 2 does.
    EXPECT_EQ(side1 - side2, g.Winner == CellPlayer ? 1 : 0);
    ++wins[static_cast<int>(g.Winner)];
    // Every move but side 1's winning one is on screen as it is made.
    EXPECT_EQ(CountCells(window.drawnBoards.back(), CellEmpty),
              CountCells(g.Board, CellEmpty) + (g.Winner == CellPlayer ? 1 : 0));
  }
  // Both sides must win at least once over the seeds, or one branch of the stone count above would
  // go untested.
  EXPECT_GT(wins[static_cast<int>(CellPlayer)], 0);
  EXPECT_GT(wins[static_cast<int>(CellComputer)], 0);
}

TEST(N5Click, FilledBoardWithoutFiveEndsUnlockedAndWithoutBlink) {
  // Both sides lay the five-free pattern in scan order, side 2 moving first in the loop.
  std::vector<Cell> order;
  // Cell (5, 6) is left out because the opening stone takes it. That leaves 199 cells for side 1
  // and 200 for side 2, so side 2 lays both the first and the last of the 399 moves.
  std::vector<Cell> ones, twos;
  for (std::int32_t x = 0; x < BoardSize; ++x)
    for (std::int32_t y = 0; y < BoardSize; ++y)
      if (Cell{x, y} != Cell{5, 6}) (Pattern(x, y) == CellPlayer ? ones : twos).push_back({x, y});
  for (std::size_t k = 0; k < twos.size(); ++k) {
    order.push_back(twos[k]);
    if (k < ones.size()) order.push_back(ones[k]);
  }
  std::size_t next = 0;
  // Each move is laid as CellComputer, whichever side it belongs to. The flow has to exchange the
  // sides around side 1's moves; without that the board would fill with one colour and contain
  // fives.
  Table t([&](GameState& g, RandomSource&) {
    if (next < order.size()) g.At(order[next++]) = CellComputer;
  });
  ASSERT_EQ(Pattern(5, 6), CellPlayer);
  t.random.Push({0, 1});
  t.game().WinX = 2;  // a stale record that must not start blinking
  t.game().WinDir = DirRight;

  t.flow.N5Click();

  EXPECT_EQ(next, order.size());
  EXPECT_EQ(CountCells(t.game().Board, CellEmpty), 0);
  EXPECT_EQ(t.game().GameOver, 0);
  EXPECT_FALSE(t.window.timerOn);
  EXPECT_EQ(t.game().BlinkHidden, 0);
}

// The exchange happens in place. Changing one colour and then the other over the whole board would
// merge them, which the two opposite corners would show.
TEST(SwapSides, ExchangesStonesAndKeepsEmptyCells) {
  Table t;
  t.game().Board[0][0] = CellPlayer;
  t.game().Board[19][19] = CellComputer;
  SwapSides(t.game().Board);
  EXPECT_EQ(t.game().Board[0][0], CellComputer);
  EXPECT_EQ(t.game().Board[19][19], CellPlayer);
  EXPECT_EQ(CountCells(t.game().Board, CellEmpty), 398);
}

}  // namespace
}  // namespace gomoku
