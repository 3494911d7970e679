#include "game/game_random.h"

#include <chrono>

namespace gomoku {

void GameRandom::Randomize() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                   std::chrono::system_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::mt19937::result_type>(now));
}

int GameRandom::Random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

}  // namespace gomoku
