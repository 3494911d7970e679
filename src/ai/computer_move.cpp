#include "ai/computer_move.h"

#include <optional>

#include "ai/rules.h"

namespace gomoku {

namespace {

std::optional<Cell> Decide(GameState& game, const RunLists& lists) {
  // Win: a five of our own ends the game, so nothing else is worth weighing.
  if (auto c = WinRule(game)) return c;
  // Block: the player's five on the next move would end it against us.
  if (auto c = BlockRule(game)) return c;
  // Own split three: filling its gap makes an open four, which no single stone can stop.
  if (auto c = SplitThreeRule(game.Board, CellComputer)) return c;
  // Rival split three: take the gap before the player fills it into that open four.
  if (auto c = SplitThreeRule(game.Board, CellPlayer)) return c;
  // Own three: a three with room on both sides grows into a four.
  if (auto c = OwnThreeRule(game.Board, lists.OwnThrees)) return c;
  // Rival three: a player three open at both ends becomes an open four if left alone.
  if (auto c = RivalThreeRule(game.Board, lists.RivalThrees)) return c;
  // Own pair: with nothing urgent, building a line beats a stone at random.
  if (auto c = OwnPairRule(game.Board, lists.OwnPairs)) return c;
  return std::nullopt;
}

}  // namespace

void ComputerMove(GameState& game, RandomSource& random) {
  if (!HasEmptyCell(game.Board)) return;  // a full board leaves no move to make

  // Fresh lists, every record free (their constructor clears them once): the survey appends
  // at the first free record, so it starts from none.
  RunLists lists;
  // Fallback draw and drift: a random cell of the centre block, moved next to one of our
  // stones. It is drawn on every call, so which rule decides never changes the draws taken.
  const Cell fallback = DriftToOwnStones(game.Board, DrawFallback(game.Board, random));
  // Line survey: our pairs and threes and the player's threes, for the run rules below.
  SurveyLines(game.Board, lists);
  // The rules in order, the first that finds a cell deciding; then the stone is placed.
  game.At(Decide(game, lists).value_or(fallback)) = CellComputer;
}

}  // namespace gomoku
