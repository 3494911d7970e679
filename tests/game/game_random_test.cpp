#include "game/game_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace gomoku {
namespace {

// A seed must play the same game whatever standard library the game was built with: these
// are the draws every build has to make.
TEST(GameRandom, FixedSeedDrawsTheSameNumbersEverywhere) {
  GameRandom random(12345);
  std::vector<int> draws;
  for (int i = 0; i < 16; ++i) draws.push_back(random.Random(10));
  EXPECT_EQ(draws, (std::vector<int>{0, 1, 5, 3, 4, 7, 0, 8, 1, 0, 1, 5, 6, 5, 7, 6}));
}

// 2^32 mod 10 is 6: the words 0..5 would make 0..5 more likely than 6..9, so they are drawn
// again; every other word gives its remainder.
TEST(GameRandom, BoundedDrawThrowsAwayOnlyTheWordsThatWouldBias) {
  struct Row {
    std::vector<std::uint32_t> words;
    std::uint32_t n;
    std::uint32_t expected;
    std::size_t used;
  };
  const Row rows[] = {
      {{0, 5, 6}, 10, 6, 3},
      {{0xFFFFFFFFu}, 10, 5, 1},
      {{7}, 10, 7, 1},
      {{0}, 1, 0, 1},     // n = 1 throws nothing away
      {{0, 1}, 3, 1, 2},  // 2^32 mod 3 is 1: only 0 goes
      {{0x80000000u}, 0x80000000u, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    std::size_t next = 0;
    const auto words = [&] { return row.words.at(next++); };
    EXPECT_EQ(BoundedDraw(words, row.n), row.expected);
    EXPECT_EQ(next, row.used);
  }
}

// Uniform in 0..9: 100,000 draws against the expected 10,000 each. The chi-square statistic
// with 9 degrees of freedom stays below 27.88 (the 0.1 % level) for a fair draw; the seed is
// fixed, so the outcome is too.
TEST(GameRandom, DrawsAreUniformOverZeroToNine) {
  constexpr int Draws = 100'000;
  constexpr std::array<double, 10> expected{10'000, 10'000, 10'000, 10'000, 10'000,
                                            10'000, 10'000, 10'000, 10'000, 10'000};
  std::array<int, 10> counts{};
  GameRandom random(2024);
  for (int i = 0; i < Draws; ++i) {
    const int r = random.Random(10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    ++counts[static_cast<std::size_t>(r)];
  }
  double chiSquare = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double d = counts[i] - expected[i];
    chiSquare += d * d / expected[i];
  }
  EXPECT_LT(chiSquare, 27.88);
}

}  // namespace
}  // namespace gomoku
