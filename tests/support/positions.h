#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"

// Fixed positions and games that the benchmarks time and the signature test replays.
namespace gomoku::testing {

struct Position {
  std::string name;
  GameState game;
};

// Stones of both sides laid at random, none making a five. The same seed gives the same board.
GameState RandomPosition(int stones, std::uint32_t seed);

// The fixed positions: sizes of game, and one where each rule of the cascade decides.
std::vector<Position> Positions();

// FNV-1a over the cells that the fixed positions and a fixed set of demonstrations end
// with: it changes only when the computer's play changes.
std::uint64_t MovesSignature();

}  // namespace gomoku::testing
