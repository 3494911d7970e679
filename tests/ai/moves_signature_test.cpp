#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "support/positions.h"

namespace gomoku {
namespace {

// The computer's play in one number: the cells its moves take on the benchmarks' fixed
// positions and the board that each of sixteen seeded demonstrations ends with (the same
// computation that core_bench prints first). Any change in how the computer plays changes
// it. When a change of play is meant, put the new value here in the same commit and say in
// its message why the play changed.
constexpr std::uint64_t KeptMovesSignature = 0x7fdf5f22d1a70efc;

TEST(MovesSignature, MatchesTheValueKeptWithTheCode) {
  const std::uint64_t now = testing::MovesSignature();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(now));
  EXPECT_EQ(now, KeptMovesSignature) << "the computer's play has changed: moves signature " << hex;
}

}  // namespace
}  // namespace gomoku
