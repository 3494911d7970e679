// Bytes become clicks at any pixel, menu commands and blink ticks on the game flow behind a
// window that closes every message at once. After each step the game's invariants hold; a
// click lands on the cell under the pixel, each five is announced once and for its owner,
// every computer move is checked as the move target checks it, each move of a demonstration
// adds one stone of its side and changes no other, and the blink puts back exactly the cells
// it took away. Fives are judged by the targets' own line scan, not by CheckWin.
#include <optional>

#include "ai/computer_move.h"
#include "flow/game_flow.h"
#include "fuzz_input.h"
#include "game/check_win.h"
#include "line_scan.h"
#include "support/test_support.h"

using namespace gomoku;
using fuzz::Check;

namespace {

// The cell under a pixel of the window, or nothing: the grid's squares are 25 px from pixel
// 25 on, and the margin before the grid counts as the first column or row.
std::optional<std::int32_t> LineUnder(int pixel) {
  if (pixel <= 0 || pixel >= 525) return std::nullopt;
  return pixel < 50 ? 0 : pixel / 25 - 1;
}

bool HoldsFive(const GameState& g) { return fuzz::HasFive(g.Board); }

// The five that a check of this board records, as cells, checked on the way.
std::vector<Cell> CheckedFive(const GameState& g) {
  Check(HoldsFive(g), "the blink hid a board without a five");
  GameState probe = g;
  CheckWin(probe);
  Check(fuzz::RecordNamesFive(g.Board, probe), "the five check recorded no five of its winner");
  std::vector<Cell> cells;
  for (std::int32_t k = 0; k < 5; ++k)
    cells.push_back(Along(probe.WinX, probe.WinY, probe.WinDir, k));
  return cells;
}

void CheckClick(const GameState& before, const GameState& after, int x, int y, int announcedBefore,
                const testing::NoWindow& window) {
  const int announced = window.announcements - announcedBefore;
  if (before.GameOver == 1) {
    Check(after.Board == before.Board && announced == 0, "a finished game took a click");
    return;
  }
  const std::optional<std::int32_t> column = LineUnder(x), row = LineUnder(y);
  if (!column || !row || before.At({*column, *row}) != CellEmpty) {
    Check(after.Board == before.Board && announced == 0, "an unusable click changed the game");
    return;
  }
  const Cell clicked{*column, *row};
  Check(after.At(clicked) == CellPlayer, "the player's stone is not under the pixel");
  GameState withStone = before;
  withStone.At(clicked) = CellPlayer;
  if (HoldsFive(withStone)) {
    Check(after.Board == withStone.Board, "the computer moved after the player's five");
    Check(announced == 1 && window.lastAnnounced == CellPlayer, "the player's five unannounced");
    return;
  }
  // The computer's stone itself is checked as it is placed.
  const bool computerFive = HoldsFive(after);
  Check(announced == (computerFive ? 1 : 0), "a five announced other than once, or none");
  Check(!computerFive || window.lastAnnounced == CellComputer, "the computer's five misnamed");
}

void ExchangeSides(BoardArray& board) {
  for (auto& column : board)
    for (CellValue& v : column)
      v = v == CellPlayer ? CellComputer : v == CellComputer ? CellPlayer : v;
}

// Follows a demonstration through the flow's move hook: the board as the flow hands it to
// each move, and as the demonstration ends. The opening is one black stone in the centre
// block; then white moves first and the sides alternate, so between two sightings exactly
// one stone is added, of the side whose move it was, and every earlier stone keeps its side.
// For black's moves the flow exchanges the sides around the hook: the board is exchanged
// back here, by the target's own hand, before it is compared.
class DemoWatch {
 public:
  void Start() {
    active_ = true;
    moves_ = 0;
    seen_.reset();
  }
  bool Active() const { return active_; }
  void BeforeMove(const BoardArray& hooked) {
    BoardArray board = hooked;
    if (moves_ % 2 == 1) ExchangeSides(board);
    Sight(board);
    ++moves_;
  }
  void Finish(const BoardArray& board) {
    Sight(board);
    active_ = false;
  }

 private:
  void Sight(const BoardArray& board) {
    if (!seen_) {
      const std::vector<Cell> stones = testing::ChangedCells(BoardArray{}, board);
      const auto inBlock = [](std::int32_t v) {
        return v >= CentreBlockFirst && v < CentreBlockFirst + CentreDrawRange;
      };
      Check(stones.size() == 1 && At(board, stones[0]) == CellPlayer && inBlock(stones[0].X) &&
                inBlock(stones[0].Y),
            "a demonstration opened with other than one black stone in the centre block");
    } else {
      const CellValue mover = (moves_ - 1) % 2 == 0 ? CellComputer : CellPlayer;
      const std::vector<Cell> changed = testing::ChangedCells(*seen_, board);
      Check(changed.size() == 1, "a demonstration move changed other than one cell");
      Check(At(*seen_, changed[0]) == CellEmpty && At(board, changed[0]) == mover,
            "a demonstration move put other than one stone of its side on an empty cell");
    }
    seen_ = board;
  }

  bool active_ = false;
  int moves_ = 0;
  std::optional<BoardArray> seen_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader bytes(data, size);
  fuzz::ByteRandom random(bytes);
  testing::NoWindow window;
  DemoWatch demoWatch;
  GameFlow flow(window, random, [&](GameState& game, RandomSource& source) {
    if (demoWatch.Active()) demoWatch.BeforeMove(game.Board);
    Check(!HoldsFive(game), "the computer was asked to move on a board with a five");
    const GameState before = game;
    random.StartMove();
    ComputerMove(game, source);
    fuzz::CheckComputerMove(before, game);
  });
  window.flow = &flow;
  flow.FormCreate();
  GameState& g = flow.Game();
  bool demo = false;
  std::optional<BoardArray> beforeHiding;
  double keyTime = 0;
  auto blinkTick = [&] {
    const GameState before = g;
    flow.BlinkTick();
    if (before.BlinkHidden == 0) {
      // Hiding: the five the board holds, and nothing else, goes.
      BoardArray expected = before.Board;
      for (Cell c : CheckedFive(before)) At(expected, c) = CellEmpty;
      Check(g.Board == expected && g.BlinkHidden == 1, "the blink hid other than the five");
      beforeHiding = before.Board;
    } else {
      Check(beforeHiding && g.Board == *beforeHiding && g.BlinkHidden == 0,
            "the blink did not put back exactly the cells it took");
    }
  };

  for (int step = 0; step < 64 && !bytes.Done(); ++step) {
    const std::uint8_t op = bytes.Next();
    const GameState before = g;
    const int announcedBefore = window.announcements;
    switch (op % 8) {
      case 0:
        flow.N3Click();
        demo = false;
        break;
      case 1:
        flow.N4Click();
        demo = false;
        Check(testing::CountCells(g.Board, CellComputer) == 1 &&
                  testing::CountCells(g.Board, CellEmpty) == 399,
              "a computer-first game starts with other than its one stone");
        break;
      case 2:
        if (op % 32 == 2) {  // demonstrations are long: keep them rare
          demoWatch.Start();
          flow.N5Click();
          demoWatch.Finish(g.Board);
          demo = true;
        }
        break;
      case 3:
        if (window.timerOn) blinkTick();
        break;
      case 7:
        if ((op & 0x40) != 0) {
          // A key on the board, as any edition names it: it moves the cursor, types a name,
          // reads aloud, or plays the cursor's cell exactly as a click on it would.
          KeyEvent key;
          key.Name = static_cast<KeyName>(bytes.Next() % (static_cast<int>(KeyName::Digit) + 1));
          const std::uint8_t detail = bytes.Next();
          if (key.Name == KeyName::Letter) key.Symbol = static_cast<char>('a' + detail % 26);
          if (key.Name == KeyName::Digit) key.Symbol = static_cast<char>('0' + detail % 10);
          const std::uint8_t mods = bytes.Next();
          key.Ctrl = (mods & 1) != 0;
          key.Shift = (mods & 2) != 0;
          key.Alt = (mods & 4) != 0 && (mods & 8) != 0;  // rarer: they only ever refuse
          key.Repeat = (mods & 16) != 0 && (mods & 32) != 0;
          keyTime += (mods >> 6) * 1000.0;  // pauses now and then
          key.TimeMs = keyTime;
          const Cell cursor = flow.Cursor();
          const bool plays = BoardKeyFor(key) == BoardKey::Play;
          flow.KeyDown(key);
          Check(OnBoard(flow.Cursor()), "the cursor left the board");
          if (plays) {
            Check(flow.Cursor() == cursor, "playing moved the cursor");
            const PointF at = DiscCentre(cursor);
            CheckClick(before, g, static_cast<int>(at.X), static_cast<int>(at.Y), announcedBefore,
                       window);
          } else {
            Check(g.Board == before.Board && window.announcements == announcedBefore,
                  "a key that does not play changed the game");
          }
          break;
        }
        [[fallthrough]];
      default: {
        // Any pixel from well left of and above the window to well past its corner.
        const int x = (bytes.Next() | bytes.Next() << 8) % 700 - 50;
        const int y = (bytes.Next() | bytes.Next() << 8) % 700 - 50;
        flow.FormMouseDown(x, y);
        CheckClick(before, g, x, y, announcedBefore, window);
      }
    }
    if (op % 8 != 3 && g.BlinkHidden == 0) beforeHiding.reset();
    if (op % 8 < 4) Check(window.announcements == announcedBefore, "a message outside a click");
    const bool fiveStands = HoldsFive(g);
    Check((g.GameOver == 1) == (fiveStands || g.BlinkHidden == 1), "the lock and the five differ");
    Check(window.timerOn == (g.GameOver == 1), "the blink runs other than while locked");
    if (g.BlinkHidden == 0 && !demo) {
      const int diff =
          testing::CountCells(g.Board, CellPlayer) - testing::CountCells(g.Board, CellComputer);
      Check(diff >= -1 && diff <= 1, "one side is more than a stone ahead");
    }
  }
  // A game that ends as the input does still blinks: one tick off and one back on.
  if (window.timerOn) {
    blinkTick();
    blinkTick();
  }
  return 0;
}
