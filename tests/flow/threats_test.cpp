// What a stone is said to make: fours and open threes, both sides, at the edges.
#include "flow/threats.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "look/texts.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using enum texts::Threat;

// One position with the threats expected from its last stone. Each string of the picture is a row
// and each character a column, so stone {3, 1} is the fourth character of the second string.
struct ThreatCase {
  const char* name;
  std::initializer_list<std::string_view> picture;  // 'X' the player, 'O' the computer
  Cell stone;                                       // the stone just placed
  // Holds one entry for each line that makes a threat, so two open threes appear twice here
  // although the text joins them into one word.
  std::vector<texts::Threat> made;
  const char* said;
};

// Only lines through the given stone count, and a five or an empty cell yields nothing.
TEST(Threats, EachLineThroughTheNewStoneIsNamedByItsStrongestShape) {
  const ThreatCase cases[] = {
      {"open four", {"", "..XXXX.."}, {3, 1}, {OpenFour}, "活四"},
      {"four blocked by the other side", {"", ".OXXXX.."}, {5, 1}, {Four}, "冲四"},
      {"four against the left edge", {"XXXX...."}, {0, 0}, {Four}, "冲四"},
      {"four with a gap", {"", "XX.XX..."}, {4, 1}, {Four}, "冲四"},
      {"four of the computer's, down a column", {"X", "O", "O", "O", "O"}, {0, 4}, {Four}, "冲四"},
      {"open three", {"", "...XXX..."}, {4, 1}, {OpenThree}, "活三"},
      {"open three with a gap", {"", "..XX.X..."}, {5, 1}, {OpenThree}, "活三"},
      {"open three on a diagonal", {"", ".X", "..X", "...X"}, {3, 3}, {OpenThree}, "活三"},
      {"three blocked by the other side", {"", "OXXX...."}, {3, 1}, {}, ""},
      {"three against the edge", {"", "XXX....."}, {1, 1}, {}, ""},
      {"two is nothing", {"", "...XX..."}, {4, 1}, {}, ""},
      {"five is not a four", {"", ".XXXXX.."}, {5, 1}, {}, ""},
      {"four and open three",
       {"", ".OXXXX..", "....X", "....X"},
       {4, 1},
       {Four, OpenThree},
       "冲四、活三"},
      {"two open threes",
       {"", "..XXX...", "....X", "....X"},
       {4, 1},
       {OpenThree, OpenThree},
       "双活三"},
      {"an empty cell makes nothing", {"", "..XXX..."}, {5, 1}, {}, ""},
  };
  for (const ThreatCase& c : cases) {
    const BoardArray board = testing::BoardFromPicture(c.picture);
    // The vectors are compared in order, so the sequence of the threats matters as well as their
    // number.
    EXPECT_EQ(ThreatsOf(board, c.stone), c.made) << c.name;
    EXPECT_EQ(texts::ThreatsText(c.made), c.said) << c.name;
  }
}

// The far edges, where a line runs out of board on the right and at the bottom.
TEST(Threats, TheBoardsFarEdgesBlockAsAStoneDoes) {
  // With stones at 17 to 19 the edge closes one end, so adding 16 makes only a plain four.
  BoardArray board{};
  for (std::int32_t x : {17, 18, 19}) At(board, {x, 0}) = CellComputer;
  EXPECT_TRUE(ThreatsOf(board, {19, 0}).empty()) << "a three at the right edge is not open";
  At(board, {16, 0}) = CellComputer;
  EXPECT_EQ(ThreatsOf(board, {16, 0}), std::vector<texts::Threat>{Four});

  // Stones at 15 to 17 can still grow to 15 to 18 with both 14 and 19 empty, which is an open
  // four.
  BoardArray column{};
  for (std::int32_t y : {15, 16, 17}) At(column, {0, y}) = CellPlayer;
  EXPECT_EQ(ThreatsOf(column, {0, 17}), std::vector<texts::Threat>{OpenThree})
      << "two empty cells below still leave room for an open four";
}

}  // namespace
}  // namespace gomoku
