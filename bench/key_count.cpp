// How many keys a player who cannot see the board presses for a whole game, today's way
// (the arrows, Home and End, Enter) beside typing each cell's name and Enter, both sent
// through the flow's real key handling on the same moves. With --read, after each of the
// computer's answers the player also reads the four lines through it: walking each line
// cell by cell the old way, one Shift key each now.
//   build/default/bench/key_count [GAMES] [--read]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "ai/computer_move.h"
#include "flow/game_flow.h"
#include "game/game_random.h"
#include "look/texts.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

KeyEvent Press(KeyName name, char symbol = 0, bool ctrl = false, bool shift = false) {
  static double time = 0;
  KeyEvent e;
  e.Name = name;
  e.Symbol = symbol;
  e.Ctrl = ctrl;
  e.Shift = shift;
  e.TimeMs = time += 300;
  return e;
}

// The fewest cursor keys from `from` to `to`: arrows, or a jump to the row's end or the
// board's corner first.
std::vector<KeyEvent> ArrowsTo(Cell from, Cell to) {
  struct Way {
    std::vector<KeyEvent> start;
    Cell at;
  };
  const Way ways[] = {
      {{}, from},
      {{Press(KeyName::Home)}, {0, from.Y}},
      {{Press(KeyName::End)}, {BoardSize - 1, from.Y}},
      {{Press(KeyName::Home, 0, true)}, {0, 0}},
      {{Press(KeyName::End, 0, true)}, {BoardSize - 1, BoardSize - 1}},
  };
  std::vector<KeyEvent> best;
  bool found = false;
  for (const Way& w : ways) {
    std::vector<KeyEvent> keys = w.start;
    for (std::int32_t x = w.at.X; x != to.X; x += to.X > x ? 1 : -1) {
      keys.push_back(Press(to.X > x ? KeyName::Right : KeyName::Left));
    }
    for (std::int32_t y = w.at.Y; y != to.Y; y += to.Y > y ? 1 : -1) {
      keys.push_back(Press(to.Y > y ? KeyName::Down : KeyName::Up));
    }
    if (!found || keys.size() < best.size()) best = keys;
    found = true;
  }
  return best;
}

std::vector<KeyEvent> NameOf(Cell to) {
  std::vector<KeyEvent> keys{Press(KeyName::Letter, static_cast<char>('a' + to.X))};
  for (char digit : std::to_string(to.Y + 1)) keys.push_back(Press(KeyName::Digit, digit));
  return keys;
}

// The cells of the line through c in direction dir: the old way reads them one by one.
std::int32_t LineLength(Cell c, Direction dir) {
  std::int32_t n = 1;
  for (std::int32_t k = 1; OnBoard(Along(c.X, c.Y, dir, k)); ++k) ++n;
  for (std::int32_t k = -1; OnBoard(Along(c.X, c.Y, dir, k)); --k) ++n;
  return n;
}

struct Count {
  long oldKeys = 0;
  long newKeys = 0;
  int moves = 0;
};

// One game: the player's moves are chosen by the computer's own rules on the board seen
// from the other side, so every run plays the same games.
void PlayGame(std::uint32_t seed, bool read, Count& count) {
  testing::NoWindow oldWindow;
  testing::NoWindow newWindow;
  GameRandom oldRandom(seed);
  GameRandom newRandom(seed);
  GameRandom chooser(seed + 1000);
  GameFlow oldWay(oldWindow, oldRandom);
  GameFlow newWay(newWindow, newRandom);
  oldWindow.flow = &oldWay;
  newWindow.flow = &newWay;
  oldWay.NewGame();
  newWay.NewGame();
  while (oldWay.Game().GameOver == 0 && HasEmptyCell(oldWay.Game().Board)) {
    GameState seen = oldWay.Game();
    SwapSides(seen.Board);
    const BoardArray before = seen.Board;
    ComputerMove(seen, chooser);
    const std::vector<Cell> chosen = testing::ChangedCells(before, seen.Board);
    if (chosen.size() != 1) break;
    const Cell target = chosen[0];

    std::vector<KeyEvent> oldKeys = ArrowsTo(oldWay.Cursor(), target);
    std::vector<KeyEvent> newKeys =
        newWay.Cursor() == target ? std::vector<KeyEvent>{} : NameOf(target);
    oldKeys.push_back(Press(KeyName::Enter));
    newKeys.push_back(Press(KeyName::Enter));
    const BoardArray was = oldWay.Game().Board;
    for (const KeyEvent& k : oldKeys) oldWay.KeyDown(k);
    for (const KeyEvent& k : newKeys) newWay.KeyDown(k);
    if (oldWay.Game().Board != newWay.Game().Board || oldWay.Game().Board == was) {
      std::fprintf(stderr, "seed %u: the two ways parted at %s\n", seed,
                   texts::CellName(target).c_str());
      std::exit(1);
    }
    count.oldKeys += static_cast<long>(oldKeys.size());
    count.newKeys += static_cast<long>(newKeys.size());
    ++count.moves;
    if (!read || oldWay.Game().GameOver != 0) continue;
    // Where the computer answered, from the announcement; its four lines.
    const std::vector<Cell> placed = testing::ChangedCells(was, oldWay.Game().Board);
    for (const Cell& c : placed) {
      if (oldWay.Game().At(c) != CellComputer) continue;
      for (Direction dir : LineDirections) count.oldKeys += LineLength(c, dir) - 1;
      for (char letter : {'r', 'c', 'd', 'a'}) {
        newWay.KeyDown(Press(KeyName::Letter, letter, false, true));
        ++count.newKeys;
      }
    }
  }
}

}  // namespace
}  // namespace gomoku

int main(int argc, char** argv) {
  int games = 20;
  bool read = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--read") == 0) {
      read = true;
    } else {
      games = std::max(1, std::atoi(argv[i]));
    }
  }
  gomoku::Count count;
  for (int g = 1; g <= games; ++g) gomoku::PlayGame(static_cast<std::uint32_t>(g), read, count);
  std::printf("%d games, %d moves%s\n", games, count.moves,
              read ? ", reading the four lines through every answer" : "");
  std::printf("arrows, Home, End and Enter: %ld keys, %.1f a move\n", count.oldKeys,
              static_cast<double>(count.oldKeys) / count.moves);
  std::printf("names, reading keys and Enter: %ld keys, %.1f a move\n", count.newKeys,
              static_cast<double>(count.newKeys) / count.moves);
  return 0;
}
