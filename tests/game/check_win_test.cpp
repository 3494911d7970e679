/*
 * Checks which five CheckWin finds, what it records and when it announces it. Each table row lays
 * its stones over a state with an old record, runs the check with a fake window and compares the
 * record and the messages. The rows also pin the scan order, which decides the answer when a board
 * holds more than one five. Two separate tests cover the silent call and the moment of the message
 * relative to the record.
 */
#include "game/check_win.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/lines.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using testing::FakeWindow;
using testing::Line;
using testing::Put;

// A group of cells of one side; a case may list several groups to mix both colours.
struct Stones {
  std::vector<Cell> cells;
  CellValue side;
};

struct FiveCase {
  // Also becomes the GoogleTest case name, so it must be unique in the table and use only letters
  // and digits.
  const char* name;
  std::vector<Stones> stones;
  bool found;
  // The end of the five from which dir leads through the other four stones. This and the two
  // fields below are not read when found is false.
  Cell first;
  Direction dir;
  CellValue winner;
};

// A record that no case writes by accident: a miss must leave it exactly so.
GameState WithStaleRecord() {
  GameState g;
  g.WinX = 11;
  g.WinY = 13;
  g.WinDir = DirDown;
  g.Winner = CellComputer;
  return g;
}

class CheckWinCases : public ::testing::TestWithParam<FiveCase> {};

// A hit must overwrite all four fields of the old record, and a miss must leave all four alone and
// announce nothing.
TEST_P(CheckWinCases, FindsAndRecordsTheFirstFiveInScanOrder) {
  const FiveCase& c = GetParam();
  GameState g = WithStaleRecord();
  for (const Stones& s : c.stones) Put(g, s.cells, s.side);
  const BoardArray before = g.Board;

  FakeWindow window;
  EXPECT_EQ(CheckWin(g, &window), c.found);

  EXPECT_EQ(g.Board, before) << "the check never changes the board";
  if (c.found) {
    EXPECT_EQ((Cell{g.WinX, g.WinY}), c.first);
    EXPECT_EQ(g.WinDir, c.dir);
    EXPECT_EQ(g.Winner, c.winner);
    EXPECT_EQ(window.announced, std::vector<CellValue>{c.winner}) << "one message, the winner's";
  } else {
    EXPECT_EQ((Cell{g.WinX, g.WinY}), (Cell{11, 13}));
    EXPECT_EQ(g.WinDir, DirDown);
    EXPECT_EQ(g.Winner, CellComputer);
    EXPECT_TRUE(window.announced.empty());
  }
}

// Takes the first list by value so that it can grow and be returned. A cell shared by both lists
// appears twice, which is harmless because a group has one colour.
std::vector<Cell> Cat(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The overlapping cases show a scan by middle stone, column by column from the left. In the rising
// six from (10, 0) to (5, 5), the middles are (8, 2) and (7, 3); column 7 comes first, so the
// record starts at (9, 1). Where lines share a middle, the order is across, down, rising, then
// falling.
INSTANTIATE_TEST_SUITE_P(
    Board, CheckWinCases,
    ::testing::Values(
        FiveCase{"EmptyBoard", {}, false, {}, DirNone, CellEmpty},
        FiveCase{
            "FourInARow", {{Line(3, 7, DirRight, 4), CellPlayer}}, false, {}, DirNone, CellEmpty},
        FiveCase{"FourBlockedByRival",
                 {{Line(3, 7, DirDown, 4), CellPlayer}, {{{3, 11}}, CellComputer}},
                 false,
                 {},
                 DirNone,
                 CellEmpty},
        FiveCase{"FourWithGap",
                 {{Cat(Line(3, 3, DirDownRight, 2), Line(6, 6, DirDownRight, 2)), CellComputer}},
                 false,
                 {},
                 DirNone,
                 CellEmpty},
        FiveCase{"TopRowFromCorner",
                 {{Line(0, 0, DirRight, 5), CellPlayer}},
                 true,
                 {0, 0},
                 DirRight,
                 CellPlayer},
        FiveCase{"BottomRowToCorner",
                 {{Line(15, 19, DirRight, 5), CellComputer}},
                 true,
                 {15, 19},
                 DirRight,
                 CellComputer},
        FiveCase{"LeftColumnFromCorner",
                 {{Line(0, 0, DirDown, 5), CellComputer}},
                 true,
                 {0, 0},
                 DirDown,
                 CellComputer},
        FiveCase{"RightColumnToCorner",
                 {{Line(19, 15, DirDown, 5), CellPlayer}},
                 true,
                 {19, 15},
                 DirDown,
                 CellPlayer},
        FiveCase{"RisingDiagonalTopLeftCorner",
                 {{Line(4, 0, DirDownLeft, 5), CellPlayer}},
                 true,
                 {4, 0},
                 DirDownLeft,
                 CellPlayer},
        FiveCase{"RisingDiagonalBottomRightCorner",
                 {{Line(19, 15, DirDownLeft, 5), CellComputer}},
                 true,
                 {19, 15},
                 DirDownLeft,
                 CellComputer},
        FiveCase{"FallingDiagonalToCorner",
                 {{Line(15, 15, DirDownRight, 5), CellPlayer}},
                 true,
                 {15, 15},
                 DirDownRight,
                 CellPlayer},
        FiveCase{"FallingDiagonalFromCorner",
                 {{Line(0, 0, DirDownRight, 5), CellComputer}},
                 true,
                 {0, 0},
                 DirDownRight,
                 CellComputer},
        FiveCase{"SixHorizontalRecordsItsFirstFive",
                 {{Line(3, 7, DirRight, 6), CellPlayer}},
                 true,
                 {3, 7},
                 DirRight,
                 CellPlayer},
        FiveCase{"SixRisingRecordsItsLowerLeftFive",
                 {{Line(10, 0, DirDownLeft, 6), CellPlayer}},
                 true,
                 {9, 1},
                 DirDownLeft,
                 CellPlayer},
        FiveCase{"SharedMiddleStoneHorizontalBeforeVertical",
                 {{Cat(Line(0, 10, DirRight, 5), Line(2, 8, DirDown, 5)), CellPlayer}},
                 true,
                 {0, 10},
                 DirRight,
                 CellPlayer},
        FiveCase{"SharedMiddleStoneVerticalBeforeDiagonals",
                 {{Cat(Line(8, 4, DirDown, 5),
                       Cat(Line(10, 4, DirDownLeft, 5), Line(6, 4, DirDownRight, 5))),
                   CellComputer}},
                 true,
                 {8, 4},
                 DirDown,
                 CellComputer},
        FiveCase{"SharedMiddleStoneRisingBeforeFalling",
                 {{Cat(Line(10, 4, DirDownLeft, 5), Line(6, 4, DirDownRight, 5)), CellPlayer}},
                 true,
                 {10, 4},
                 DirDownLeft,
                 CellPlayer},
        FiveCase{"EarlierMiddleStoneWinsWhateverTheSide",
                 {{Line(1, 9, DirRight, 5), CellComputer}, {Line(7, 0, DirDown, 5), CellPlayer}},
                 true,
                 {1, 9},
                 DirRight,
                 CellComputer}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CheckWin, WithoutAnnouncerRecordsTheSameFiveSilently) {
  GameState loud;
  Put(loud, Line(10, 4, DirDownLeft, 5), CellComputer);
  // Copied before either check runs, so both start from the same stones and an unwritten record.
  GameState quiet = loud;

  FakeWindow window;
  ASSERT_TRUE(CheckWin(loud, &window));
  ASSERT_TRUE(CheckWin(quiet));
  EXPECT_EQ(window.announced.size(), 1u);
  EXPECT_EQ((Cell{quiet.WinX, quiet.WinY}), (Cell{loud.WinX, loud.WinY}));
  EXPECT_EQ(quiet.WinDir, loud.WinDir);
  EXPECT_EQ(quiet.Winner, loud.Winner);
}

// Code that runs while the message is open must still find the old record, so writing it before
// the call would break this test.
TEST(CheckWin, AnnouncesBeforeTheRecordIsWritten) {
  // The message box is modal: nothing may see the new record until it is closed.
  struct Spy : WinnerAnnouncer {
    GameState* g;
    // A value that differs from DirNone, so the expectation below also fails if the announcer is
    // never called.
    Direction dirSeen = static_cast<Direction>(99);
    // Reads through g, which therefore has to be set before CheckWin is called.
    void AnnounceWinner(CellValue) override { dirSeen = g->WinDir; }
  } spy;
  GameState g;
  Put(g, Line(2, 2, DirRight, 5), CellPlayer);
  spy.g = &g;
  ASSERT_TRUE(CheckWin(g, &spy));
  EXPECT_EQ(spy.dirSeen, DirNone);
  // Once the call returns the record is in place, which shows that the earlier DirNone was a
  // matter of timing and not of a missed five.
  EXPECT_EQ(g.WinDir, DirRight);
}

}  // namespace
}  // namespace gomoku
