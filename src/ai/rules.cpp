#include "ai/rules.h"

#include "game/check_win.h"

namespace gomoku {

namespace {

bool IsEmpty(const BoardArray& board, Cell c) { return At(board, c) == CellEmpty; }

// Puts a stone on an empty cell for one five check and takes it off on every way out.
class TrialStone {
 public:
  TrialStone(GameState& game, Cell c, CellValue side) : cell_(game.At(c)) { cell_ = side; }
  ~TrialStone() { cell_ = CellEmpty; }
  TrialStone(const TrialStone&) = delete;
  TrialStone& operator=(const TrialStone&) = delete;

 private:
  CellValue& cell_;
};

// Whether a stone of `side` on c would stand in five or more in a row. On a board without a
// five, only such a trial can make CheckWin succeed, so the full check runs only for them.
// It runs for every empty cell, twice a move: each direction's step is taken once, and the
// two sides are written out, which GCC and Clang both compile to the tightest loops.
bool LineOfFiveThrough(const BoardArray& board, Cell c, CellValue side) {
  for (Direction dir : LineDirections) {
    const Step s = StepOf(dir);
    int run = 1;
    for (std::int32_t k = 1; k < 5; ++k) {
      const Cell n{c.X - k * s.Dx, c.Y - k * s.Dy};
      if (!OnBoard(n) || At(board, n) != side) break;
      ++run;
    }
    for (std::int32_t k = 1; k < 5; ++k) {
      const Cell n{c.X + k * s.Dx, c.Y + k * s.Dy};
      if (!OnBoard(n) || At(board, n) != side) break;
      ++run;
    }
    if (run >= 5) return true;
  }
  return false;
}

std::optional<Cell> FirstCompletingCell(GameState& game, CellValue side) {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (game.At({x, y}) != CellEmpty) continue;
      if (!LineOfFiveThrough(game.Board, {x, y}, side)) continue;
      bool five;
      {
        TrialStone trial(game, {x, y}, side);
        five = CheckWin(game);
      }
      if (five) return Cell{x, y};
    }
  }
  return std::nullopt;
}

bool CentralBlockHasEmptyCell(const BoardArray& board) {
  for (std::int32_t x = CentreBlockFirst; x < CentreBlockFirst + CentreDrawRange; ++x)
    for (std::int32_t y = CentreBlockFirst; y < CentreBlockFirst + CentreDrawRange; ++y)
      if (At(board, {x, y}) == CellEmpty) return true;
  return false;
}

// A split three covers offsets -1..+4 from its anchor, the first stone along the direction.
struct SplitShape {
  std::int32_t Empties[3];
  std::int32_t Stones[2];
  std::int32_t Target;
};
inline constexpr SplitShape GapTwo{{-1, 2, 4}, {1, 3}, 2};  // . S S . S .
inline constexpr SplitShape GapOne{{-1, 1, 4}, {2, 3}, 1};  // . S . S S .

bool Matches(const BoardArray& board, Cell anchor, Direction dir, const SplitShape& shape,
             CellValue side) {
  // Both ends on the board means all six cells are; test that before reading any.
  if (!OnBoard(Along(anchor.X, anchor.Y, dir, -1)) || !OnBoard(Along(anchor.X, anchor.Y, dir, 4)))
    return false;
  for (std::int32_t k : shape.Empties)
    if (!IsEmpty(board, Along(anchor.X, anchor.Y, dir, k))) return false;
  for (std::int32_t k : shape.Stones) {
    if (At(board, Along(anchor.X, anchor.Y, dir, k)) != side) return false;
  }
  return true;
}

// Walks a list's used prefix; stops at the first free record or after MaxRuns records.
template <typename Test>
std::optional<Cell> WalkRuns(const RunList& list, Test test) {
  for (const RunEntry& run : list) {
    if (run.Dir == DirNone) break;
    if (std::optional<Cell> c = test(run)) return c;
  }
  return std::nullopt;
}

Cell Around(const RunEntry& run, std::int32_t k) { return Along(run.X, run.Y, run.Dir, k); }

bool EmptyOnBoard(const BoardArray& board, Cell c) { return OnBoard(c) && IsEmpty(board, c); }

}  // namespace

Cell DrawFallback(const BoardArray& board, RandomSource& random) {
  if (!CentralBlockHasEmptyCell(board)) {
    for (std::int32_t x = 0; x < BoardSize; ++x)
      for (std::int32_t y = 0; y < BoardSize; ++y)
        if (At(board, {x, y}) == CellEmpty) return {x, y};
  }
  for (;;) {
    const std::int32_t x = CentreBlockFirst + random.Random(CentreDrawRange);
    const std::int32_t y = CentreBlockFirst + random.Random(CentreDrawRange);
    if (At(board, {x, y}) == CellEmpty) return {x, y};
  }
}

Cell DriftToOwnStones(const BoardArray& board, Cell candidate) {
  // The neighbour taken at a stone follows from the candidate as it stands, so an earlier
  // stone's drift steers the later ones.
  static constexpr Step Neighbour[5] = {{1, 0}, {1, 1}, {0, 1}, {-1, 0}, {0, -1}};
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (At(board, {x, y}) != CellComputer) continue;
      const Step s = Neighbour[(candidate.X + candidate.Y) % 5];
      const Cell n{x + s.Dx, y + s.Dy};
      if (EmptyOnBoard(board, n)) candidate = n;
    }
  }
  return candidate;
}

std::optional<Cell> WinRule(GameState& game) { return FirstCompletingCell(game, CellComputer); }

std::optional<Cell> BlockRule(GameState& game) { return FirstCompletingCell(game, CellPlayer); }

std::optional<Cell> SplitThreeRule(const BoardArray& board, CellValue side) {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (At(board, {x, y}) != side) continue;
      for (Direction dir : LineDirections) {
        for (const SplitShape* shape : {&GapTwo, &GapOne}) {
          if (Matches(board, {x, y}, dir, *shape, side)) return Along(x, y, dir, shape->Target);
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<Cell> OwnThreeRule(const BoardArray& board, const RunList& ownThrees) {
  return WalkRuns(ownThrees, [&](const RunEntry& run) -> std::optional<Cell> {
    const Cell b2 = Around(run, -2), b1 = Around(run, -1), a1 = Around(run, 3), a2 = Around(run, 4);
    if (!OnBoard(b2) || !OnBoard(a2)) return std::nullopt;  // then B1 and A1 are on it too
    int empty = 0;
    for (Cell c : {b1, b2, a1, a2}) empty += IsEmpty(board, c) ? 1 : 0;
    if (empty < 3) return std::nullopt;
    return IsEmpty(board, b1) ? b1 : a1;
  });
}

std::optional<Cell> RivalThreeRule(const BoardArray& board, const RunList& rivalThrees) {
  // Only a three open at both ends is blocked, and always in front of its first stone.
  return WalkRuns(rivalThrees, [&](const RunEntry& run) -> std::optional<Cell> {
    const Cell b1 = Around(run, -1);
    if (EmptyOnBoard(board, b1) && EmptyOnBoard(board, Around(run, 3))) return b1;
    return std::nullopt;
  });
}

std::optional<Cell> OwnPairRule(const BoardArray& board, const RunList& ownPairs) {
  return WalkRuns(ownPairs, [&](const RunEntry& run) -> std::optional<Cell> {
    if (const Cell b1 = Around(run, -1); EmptyOnBoard(board, b1)) return b1;
    if (const Cell a1 = Around(run, 2); EmptyOnBoard(board, a1)) return a1;
    return std::nullopt;
  });
}

}  // namespace gomoku
