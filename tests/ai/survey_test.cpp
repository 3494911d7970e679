#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "ai/run_lists.h"
#include "support/lines.h"
#include "support/test_support.h"

namespace gomoku {

void PrintTo(const RunEntry& e, std::ostream* os) {
  *os << "(" << e.X << ", " << e.Y << ", " << static_cast<int>(e.Dir) << ")";
}

namespace {

using Entries = std::vector<RunEntry>;

Entries Used(const RunList& list) {
  Entries out;
  for (const RunEntry& e : list) {
    if (e.Dir == DirNone) break;
    out.push_back(e);
  }
  return out;
}

struct SurveyCase {
  const char* name;
  std::vector<Cell> computer;
  std::vector<Cell> player;
  Entries pairs, threes, rivalThrees;
};

class SurveyCases : public ::testing::TestWithParam<SurveyCase> {};

TEST_P(SurveyCases, RecordsEveryWindowInScanAndDirectionOrder) {
  const SurveyCase& c = GetParam();
  const GameState g = testing::GameWith(c.player, c.computer);
  const RunLists lists = testing::SurveyOf(g.Board);
  EXPECT_EQ(Used(lists.OwnPairs), c.pairs);
  EXPECT_EQ(Used(lists.OwnThrees), c.threes);
  EXPECT_EQ(Used(lists.RivalThrees), c.rivalThrees);
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyCases,
    ::testing::Values(
        SurveyCase{"FourInARowOverlaps",
                   testing::Line(3, 7, DirRight, 4),
                   {},
                   {{3, 7, DirRight}, {4, 7, DirRight}, {5, 7, DirRight}},
                   {{3, 7, DirRight}, {4, 7, DirRight}},
                   {}},
        SurveyCase{"SquareByStoneThenDirection",
                   {{2, 2}, {3, 2}, {2, 3}, {3, 3}},
                   {},
                   {{2, 2, DirRight},
                    {2, 2, DirDownRight},
                    {2, 2, DirDown},
                    {2, 3, DirRight},
                    {3, 2, DirDown},
                    {3, 2, DirDownLeft}},
                   {},
                   {}},
        SurveyCase{"RisingLineInScanOrder",
                   {{5, 2}, {4, 3}, {3, 4}},
                   {},
                   {{4, 3, DirDownLeft}, {5, 2, DirDownLeft}},
                   {{5, 2, DirDownLeft}},
                   {}},
        SurveyCase{"PlayerThree", {}, {{5, 2}, {4, 3}, {3, 4}}, {}, {}, {{5, 2, DirDownLeft}}},
        SurveyCase{"NoPlayerPairs", {}, {{5, 5}, {6, 5}}, {}, {}, {}},
        SurveyCase{"GapBreaksTheRun", {{5, 5}, {7, 5}}, {{5, 9}, {7, 9}, {8, 9}}, {}, {}, {}},
        SurveyCase{
            "RightEdgeStartsNothingRightward", {{19, 4}, {19, 5}}, {}, {{19, 4, DirDown}}, {}, {}},
        SurveyCase{"BottomEdgeStartsNothingDownward",
                   {{4, 19}, {5, 19}, {6, 19}},
                   {},
                   {{4, 19, DirRight}, {5, 19, DirRight}},
                   {{4, 19, DirRight}},
                   {}},
        SurveyCase{
            "LeftEdgeStartsNothingDownLeft", {{0, 4}, {0, 5}}, {}, {{0, 4, DirDown}}, {}, {}},
        SurveyCase{
            "ColumnEighteenPairButNoThree", {{18, 4}, {19, 4}}, {}, {{18, 4, DirRight}}, {}, {}},
        SurveyCase{"PlayerThreeAtEdges",
                   {},
                   {{17, 0}, {18, 0}, {19, 0}, {0, 17}, {0, 18}, {0, 19}},
                   {},
                   {},
                   {{0, 17, DirDown}, {17, 0, DirRight}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RunLists, NewListsAreReadyOnMemoryThatHeldOtherRecords) {
  // Built over bytes that look like used records, as a call's stack may well hold.
  alignas(RunLists) unsigned char memory[sizeof(RunLists)];
  volatile unsigned char* bytes = memory;  // volatile: the fill is not optimised away
  for (std::size_t i = 0; i < sizeof memory; ++i) bytes[i] = 0x03;
  RunLists* lists = new (memory) RunLists;
  for (const RunList* list : {&lists->OwnPairs, &lists->OwnThrees, &lists->RivalThrees})
    for (const RunEntry& e : *list) ASSERT_EQ(e.Dir, DirNone);
  lists->AddOwnRun(2, {4, 5}, DirDown);
  EXPECT_EQ(Used(lists->OwnPairs), Entries({{4, 5, DirDown}}));
  lists->~RunLists();
}

TEST(RunLists, FullListDropsFurtherAppends) {
  RunLists lists;
  for (int i = 0; i < MaxRuns; ++i) lists.AddOwnRun(2, {i % 20, i / 20 % 20}, DirDown);
  const RunList before = lists.OwnPairs;
  lists.AddOwnRun(2, {7, 7}, DirRight);
  EXPECT_EQ(Used(lists.OwnPairs), Used(before));
  EXPECT_EQ(Used(lists.OwnPairs).size(), static_cast<std::size_t>(MaxRuns));
  EXPECT_TRUE(Used(lists.OwnThrees).empty());
}

TEST(RunLists, OtherLengthsChangeNoList) {
  RunLists lists;
  for (std::uint8_t length : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{4}, std::uint8_t{5}})
    lists.AddOwnRun(length, {1, 1}, DirRight);
  for (std::uint8_t length : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{4}})
    lists.AddRivalRun(length, {1, 1}, DirRight);
  EXPECT_TRUE(Used(lists.OwnPairs).empty());
  EXPECT_TRUE(Used(lists.OwnThrees).empty());
  EXPECT_TRUE(Used(lists.RivalThrees).empty());
  lists.AddRivalRun(3, {1, 1}, DirRight);
  EXPECT_EQ(Used(lists.RivalThrees), Entries({{1, 1, DirRight}}));
}

}  // namespace
}  // namespace gomoku
