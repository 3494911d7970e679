#pragma once

#include <cstdint>
#include <random>

#include "game/random_source.h"

namespace gomoku {

// The game's chance: a Mersenne twister, whose output the C++ standard fixes bit for bit.
// The game seeds it from the clock through Randomize(); benchmarks and tests give it a fixed
// seed instead for repeatable games.
class GameRandom final : public RandomSource {
 public:
  explicit GameRandom(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}
  void Randomize() override;
  int Random(int n) override;

 private:
  std::mt19937 engine_;
};

// A uniform integer in 0..n-1 (n >= 1) from a source of uniform 32-bit words. The standard
// library's distributions differ from one library to the next, so the same seed would play
// another game with another compiler; this rule is ours. Words below 2^32 mod n are thrown
// away, so the words kept make whole runs of n and every remainder is equally likely; the
// first word kept gives its remainder.
template <typename Words>
std::uint32_t BoundedDraw(Words& next, std::uint32_t n) {
  const std::uint32_t rejectFrom = static_cast<std::uint32_t>(-n) % n;  // 2^32 mod n
  for (;;) {
    const std::uint32_t word = static_cast<std::uint32_t>(next());
    if (word >= rejectFrom) return word % n;
  }
}

}  // namespace gomoku
