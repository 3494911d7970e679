// Bytes become clicks at any pixel, menu commands and blink ticks on the game flow behind a
// window that closes every message at once. After each step the game's invariants hold.
#include <cstdlib>

#include "flow/game_flow.h"
#include "fuzz_input.h"
#include "game/check_win.h"
#include "support/test_support.h"

using namespace gomoku;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader bytes(data, size);
  fuzz::ByteRandom random(bytes);
  testing::NoWindow window;
  GameFlow flow(window, random);
  flow.FormCreate();
  GameState& g = flow.Game();
  bool demo = false;

  for (int step = 0; step < 64 && !bytes.Done(); ++step) {
    const std::uint8_t op = bytes.Next();
    const GameState before = g;
    switch (op % 8) {
      case 0:
        flow.N3Click();
        demo = false;
        break;
      case 1:
        flow.N4Click();
        demo = false;
        break;
      case 2:
        if (op % 32 == 2) {  // demonstrations are long: keep them rare
          flow.N5Click();
          demo = true;
        }
        break;
      case 3:
        if (window.timerOn) flow.BlinkTick();
        break;
      default: {
        // Any pixel from well left of and above the window to well past its corner.
        const int x = (bytes.Next() | bytes.Next() << 8) % 700 - 50;
        const int y = (bytes.Next() | bytes.Next() << 8) % 700 - 50;
        flow.FormMouseDown(x, y);
        if (before.GameOver == 1) Check(g.Board == before.Board);
      }
    }
    GameState probe = g;
    const bool fiveStands = CheckWin(probe);
    Check((g.GameOver == 1) == (fiveStands || g.BlinkHidden == 1));
    Check(window.timerOn == (g.GameOver == 1));
    if (g.BlinkHidden == 0 && !demo) {
      const int diff =
          testing::CountCells(g.Board, CellPlayer) - testing::CountCells(g.Board, CellComputer);
      Check(diff >= -1 && diff <= 1);
    }
  }
  return 0;
}
