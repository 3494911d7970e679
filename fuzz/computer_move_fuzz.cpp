// Bytes become a board holding no five and a sequence of draws; one ComputerMove must turn
// exactly one empty cell into the computer's stone, or leave a full board as it was.
#include <cstdlib>

#include "ai/computer_move.h"
#include "fuzz_input.h"
#include "game/check_win.h"

using namespace gomoku;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader bytes(data, size);
  GameState g;
  // Four cells a byte, two bits a cell; a stone that would make a five is left out.
  for (std::int32_t i = 0; i < BoardSize * BoardSize; i += 4) {
    const std::uint8_t b = bytes.Next();
    for (std::int32_t k = 0; k < 4; ++k) {
      const std::uint8_t v = (b >> (2 * k)) & 3;
      if (v == 0 || v == 3) continue;
      CellValue& cell = g.Board[(i + k) / BoardSize][(i + k) % BoardSize];
      cell = static_cast<CellValue>(v);
      if (CheckWin(g)) cell = CellEmpty;
    }
  }
  const BoardArray before = g.Board;
  const bool full = !HasEmptyCell(before);
  fuzz::ByteRandom random(bytes);

  ComputerMove(g, random);

  int changed = 0;
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (before[x][y] == g.Board[x][y]) continue;
      ++changed;
      if (before[x][y] != CellEmpty || g.Board[x][y] != CellComputer) std::abort();
    }
  }
  if (changed != (full ? 0 : 1)) std::abort();
  return 0;
}
