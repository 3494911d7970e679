#pragma once

#include <random>

#include "game/random_source.h"

namespace gomoku {

class ClockRandom final : public RandomSource {
 public:
  void Randomize() override;
  int Random(int n) override;

 private:
  std::mt19937 engine_;
};

}  // namespace gomoku
