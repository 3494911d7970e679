#include "flow/game_flow.h"

#include <utility>

#include "ai/computer_move.h"

namespace gomoku {

GameFlow::GameFlow(GameWindow& window, RandomSource& random, MoveFunction computerMove)
    : window_(window),
      random_(random),
      computerMove_(computerMove ? std::move(computerMove) : MoveFunction(ComputerMove)) {}

bool GameFlow::CheckWin(bool announce) {
  return gomoku::CheckWin(game_, announce ? &window_ : nullptr);
}

void GameFlow::EndGame() {
  game_.GameOver = 1;
  window_.SetBlinkTimer(true);
}

void GameFlow::FormCreate() {
  random_.Randomize();
  NewGame();
}

void GameFlow::NewGame() {
  // The win record is left alone: only a found five writes it.
  game_.GameOver = 0;
  game_.Board = {};
  window_.SetBlinkTimer(false);
  game_.BlinkHidden = 0;
  window_.DrawBoard();
}

void GameFlow::FormMouseDown(std::int32_t x, std::int32_t y) {
  if (game_.GameOver == 1) return;
  window_.DrawBoard();
  const Cell cell = CellAtPixel(x, y);
  if (!OnBoard(cell) || game_.At(cell) != CellEmpty) return;

  game_.At(cell) = CellPlayer;
  window_.DrawBoard();
  if (CheckWin(true)) return EndGame();

  computerMove_(game_, random_);
  window_.DrawBoard();
  if (CheckWin(true)) EndGame();
}

void GameFlow::N3Click() { NewGame(); }

void GameFlow::N4Click() {
  NewGame();
  const std::int32_t row =
      CentreBlockFirst + random_.Random(CentreDrawRange);  // here the row comes first
  const std::int32_t column = CentreBlockFirst + random_.Random(CentreDrawRange);
  game_.At({column, row}) = CellComputer;
  window_.DrawBoard();
}

void GameFlow::N5Click() {
  NewGame();
  const std::int32_t column = CentreBlockFirst + random_.Random(CentreDrawRange);
  const std::int32_t row = CentreBlockFirst + random_.Random(CentreDrawRange);
  game_.At({column, row}) = CellPlayer;

  for (;;) {
    if (CheckWin(false)) return EndGame();
    // A full board without a five has no move left: the game just stops, unlocked and
    // without a blink, since the win record names no line on this board.
    if (!HasEmptyCell(game_.Board)) return;
    window_.DrawBoard();
    computerMove_(game_, random_);
    window_.DrawBoard();
    if (CheckWin(false)) return EndGame();
    if (!HasEmptyCell(game_.Board)) return;
    SwapSides();
    computerMove_(game_, random_);
    SwapSides();
  }
}

void GameFlow::SwapSides() { gomoku::SwapSides(game_.Board); }

void SwapSides(BoardArray& board) {
  for (auto& column : board) {
    for (CellValue& v : column) {
      if (v == CellPlayer) {
        v = CellComputer;
      } else if (v == CellComputer) {
        v = CellPlayer;
      }
    }
  }
}

void GameFlow::BlinkTick() {
  // While the five is off the board this finds nothing and the record keeps naming it.
  CheckWin(false);
  CellValue value;
  if (game_.BlinkHidden == 0) {
    game_.BlinkHidden = 1;
    value = CellEmpty;
  } else {
    game_.BlinkHidden = 0;
    value = game_.Winner == CellPlayer ? CellPlayer : CellComputer;
  }
  for (std::int32_t k = 0; k < 5; ++k) {
    const Cell c = Along(game_.WinX, game_.WinY, game_.WinDir, k);
    if (OnBoard(c)) game_.At(c) = value;
  }
  window_.DrawBoard();
}

}  // namespace gomoku
