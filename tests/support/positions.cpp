#include "support/positions.h"

#include "ai/computer_move.h"
#include "flow/game_flow.h"
#include "game/check_win.h"
#include "game/game_random.h"
#include "support/test_support.h"

namespace gomoku::testing {

GameState RandomPosition(int stones, std::uint32_t seed) {
  GameRandom gen(seed);
  const auto coord = [&] { return gen.Random(BoardSize); };
  GameState g;
  for (int placed = 0, tries = 0; placed < stones && tries < 100 * stones; ++tries) {
    const Cell c{coord(), coord()};
    if (g.At(c) != CellEmpty) continue;
    if (PlaceWithoutFive(g, c, placed % 2 == 0 ? CellPlayer : CellComputer)) ++placed;
  }
  return g;
}

std::vector<Position> Positions() {
  return {
      {"Opening", RandomPosition(4, 11)},
      {"MidGame60", RandomPosition(60, 12)},
      {"Dense300", RandomPosition(300, 13)},
      {"RuleWin", GameWith({{3, 9}, {4, 9}, {5, 9}}, {{15, 7}, {15, 8}, {15, 9}, {15, 10}})},
      {"RuleBlock", GameWith({{15, 7}, {15, 8}, {15, 9}, {15, 10}}, {{3, 9}, {4, 9}})},
      {"RuleOwnSplitThree", GameWith({{3, 9}, {4, 9}}, {{13, 7}, {14, 7}, {16, 7}})},
      {"RuleRivalSplitThree", GameWith({{13, 7}, {14, 7}, {16, 7}}, {{3, 9}})},
      {"RuleOwnThree", GameWith({{3, 9}, {4, 9}}, {{13, 7}, {14, 7}, {15, 7}})},
      {"RuleRivalThree", GameWith({{13, 7}, {14, 7}, {15, 7}}, {{3, 9}})},
      {"RuleOwnPair", GameWith({{3, 9}}, {{13, 7}, {14, 7}})},
      {"RuleFallback", GameWith({{3, 9}}, {{13, 7}})},
  };
}

std::uint64_t MovesSignature() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (const Position& p : Positions()) {
    GameState g = p.game;
    GameRandom random(1);
    ComputerMove(g, random);
    for (Cell c : ChangedCells(p.game.Board, g.Board))
      mix(static_cast<std::uint64_t>(c.X * BoardSize + c.Y));
  }
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    NoWindow window;
    GameRandom random(seed);
    GameFlow flow(window, random);
    flow.N5Click();
    for (const auto& column : flow.Game().Board)
      for (CellValue v : column) mix(static_cast<std::uint64_t>(v));
  }
  return h;
}

}  // namespace gomoku::testing
