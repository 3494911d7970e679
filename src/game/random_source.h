#pragma once

namespace gomoku {

// The game's only source of chance. Tests script it; the game seeds it from the clock.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Randomize() = 0;
  // A uniform integer in 0..n-1.
  virtual int Random(int n) = 0;
};

}  // namespace gomoku
