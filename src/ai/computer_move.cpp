#include "ai/computer_move.h"

#include <optional>

#include "ai/rules.h"

namespace gomoku {

namespace {

std::optional<Cell> Decide(GameState& game, const RunLists& lists) {
  // 5. A five of our own ends the game: nothing else matters.
  if (auto c = WinRule(game)) return c;
  // 6. Otherwise the player's five next move would end it.
  if (auto c = BlockRule(game)) return c;
  // 7. Our split three filled makes an open four, which cannot be stopped.
  if (auto c = SplitThreeRule(game.Board, CellComputer)) return c;
  // 8. The player's split three would do the same to us.
  if (auto c = SplitThreeRule(game.Board, CellPlayer)) return c;
  // 9. Our three with room grows into a four.
  if (auto c = OwnThreeRule(game.Board, lists.OwnThrees)) return c;
  // 10. The player's open three, left alone, becomes an open four.
  if (auto c = RivalThreeRule(game.Board, lists.RivalThrees)) return c;
  // 11. Building beats wandering: extend a pair.
  if (auto c = OwnPairRule(game.Board, lists.OwnPairs)) return c;
  return std::nullopt;
}

}  // namespace

void ComputerMove(GameState& game, RandomSource& random) {
  if (!HasEmptyCell(game.Board)) return;  // a full board leaves no move to make

  // 1.
  RunLists lists;
  lists.Clear();
  // 2-3. The fallback is drawn on every call, so every call takes its random numbers.
  const Cell fallback = DriftToOwnStones(game.Board, DrawFallback(game.Board, random));
  // 4.
  SurveyLines(game.Board, lists);
  // 5-11, then 12.
  game.At(Decide(game, lists).value_or(fallback)) = CellComputer;
}

}  // namespace gomoku
