#pragma once

#include <cstdint>
#include <random>

#include "game/random_source.h"

namespace gomoku {

// The game's chance: a Mersenne twister. The game seeds it from the clock through
// Randomize(); benchmarks and tests give it a fixed seed instead for repeatable games.
class GameRandom final : public RandomSource {
 public:
  explicit GameRandom(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}
  void Randomize() override;
  int Random(int n) override;

 private:
  std::mt19937 engine_;
};

}  // namespace gomoku
