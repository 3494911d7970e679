// Bytes become a board and a sequence of draws; one ComputerMove must put one stone on an
// empty cell (or leave a full board as it was), take the cell that wins or blocks a five
// where there is one, and end within the draws that any board can need. Whether a five stands
// and where one would come is judged by the target's own line scan, not by CheckWin.
//
// The first byte chooses the kind of board:
//   bit 0  the centre block x, y in 5..14 is filled up, where the fallback draw finds nothing;
//   bit 1  stones that make a five stay, so the board may already hold one;
//   bits 2-3  which of four five-free colourings fills the block; bit 4 swaps its colours.
// Then four cells a byte, two bits a cell (0 and 3 empty, 1 player, 2 computer), x outer and y
// inner; a stone that would make a five is left out unless bit 1 says otherwise. The rest are
// the draws. Only the three cell values are built: every write in the game stores one of
// them, so a board holding any other is not one the move can meet.
#include "ai/computer_move.h"
#include "fuzz_input.h"
#include "line_scan.h"

using namespace gomoku;

namespace {

constexpr std::uint8_t FillCentre = 1 << 0;
constexpr std::uint8_t KeepFives = 1 << 1;

GameState DecodeBoard(fuzz::ByteReader& bytes) {
  const std::uint8_t kind = bytes.Next();
  GameState g;
  if (kind & FillCentre) {
    // Two on, two off along every line of the block: no five inside it.
    const std::int32_t shift = (kind >> 2) & 3;
    const bool swap = (kind >> 4) & 1;
    for (std::int32_t x = CentreBlockFirst; x < CentreBlockFirst + CentreDrawRange; ++x)
      for (std::int32_t y = CentreBlockFirst; y < CentreBlockFirst + CentreDrawRange; ++y)
        g.At({x, y}) = ((x + 2 * y + shift) % 4 < 2) != swap ? CellPlayer : CellComputer;
  }
  for (std::int32_t i = 0; i < BoardSize * BoardSize; i += 4) {
    const std::uint8_t b = bytes.Next();
    for (std::int32_t k = 0; k < 4; ++k) {
      const int v = (b >> (2 * k)) & 3;
      const Cell c{(i + k) / BoardSize, (i + k) % BoardSize};
      if (v == 0 || v == 3 || g.At(c) != CellEmpty) continue;
      const CellValue side = static_cast<CellValue>(v);
      g.At(c) = side;
      if (!(kind & KeepFives) && fuzz::HasFive(g.Board, side)) g.At(c) = CellEmpty;
    }
  }
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader bytes(data, size);
  GameState g = DecodeBoard(bytes);
  const GameState before = g;
  fuzz::ByteRandom random(bytes);
  random.StartMove();
  ComputerMove(g, random);
  fuzz::CheckComputerMove(before, g);
  return 0;
}
