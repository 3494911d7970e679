#include "game/game_random.h"

#include <chrono>

namespace gomoku {

void GameRandom::Randomize() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                   std::chrono::system_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::mt19937::result_type>(now));
}

int GameRandom::Random(int n) {
  return static_cast<int>(BoundedDraw(engine_, static_cast<std::uint32_t>(n)));
}

}  // namespace gomoku
