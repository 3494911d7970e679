#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/board.h"
#include "game/check_win.h"
#include "game/random_source.h"
#include "support/test_support.h"

namespace gomoku::fuzz {

// Stops the run, so that libFuzzer keeps the input, with a line saying what broke.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// Reads the fuzzer's bytes front to back; past the end it yields zeros.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Done() const { return pos_ >= size_; }
  std::size_t Size() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Draws taken from the bytes. Once they run out, the draws walk every (x, y) pair of the
// block in turn, so a draw that waits for an empty cell of the block ends within 200 draws.
// A move therefore never needs more draws than the input has bytes plus that walk; one
// that takes far more is waiting for a cell that is not there, and fails the run at once
// instead of hanging until the time limit.
class ByteRandom final : public RandomSource {
 public:
  explicit ByteRandom(ByteReader& bytes)
      : bytes_(bytes), limit_(bytes.Size() + 10 * BoardSize * BoardSize) {}
  void Randomize() override {}
  int Random(int n) override {
    Check(++drawsThisMove_ <= limit_, "one move took far more draws than any board needs");
    if (!bytes_.Done()) return bytes_.Next() % n;
    const std::uint64_t i = walked_++;
    return static_cast<int>(i % 2 == 0 ? (i / 2) % n : (i / 2 / n) % n);
  }
  // Called as each move begins: the limit holds for one move.
  void StartMove() { drawsThisMove_ = 0; }

 private:
  ByteReader& bytes_;
  std::uint64_t walked_ = 0;
  std::size_t limit_;
  std::size_t drawsThisMove_ = 0;
};

// Whether some line of five cells holds four stones of `side` and one empty cell. Without
// such a line no single stone can complete a five, and the plain trials (400 full checks,
// the slow part of a run) can be skipped: they would find nothing.
inline bool FourWithAGap(const BoardArray& board, CellValue side) {
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      for (Direction dir : LineDirections) {
        if (!OnBoard(Along(x, y, dir, 4))) continue;
        int own = 0, empty = 0;
        for (std::int32_t k = 0; k < 5; ++k) {
          const CellValue v = At(board, Along(x, y, dir, k));
          own += v == side ? 1 : 0;
          empty += v == CellEmpty ? 1 : 0;
        }
        if (own == 4 && empty == 1) return true;
      }
    }
  }
  return false;
}

inline bool SameWinRecord(const GameState& a, const GameState& b) {
  return a.WinX == b.WinX && a.WinY == b.WinY && a.WinDir == b.WinDir && a.Winner == b.Winner;
}

// What every computer move must do, given the game just before and just after it: one stone
// on a cell that was empty and nothing else changed (a full board stays as it is). On a
// board without a five the decisive rules must also agree with their plain form: our own
// five first, else the cell where the player's five would come, with the win record the
// plain trials leave.
inline void CheckComputerMove(const GameState& before, const GameState& after) {
  const std::vector<Cell> changed = testing::ChangedCells(before.Board, after.Board);
  if (!HasEmptyCell(before.Board)) {
    Check(changed.empty(), "a move on a full board changed it");
    return;
  }
  Check(changed.size() == 1, "a move changed other than one cell");
  const Cell moved = changed.front();
  Check(before.At(moved) == CellEmpty && after.At(moved) == CellComputer,
        "a move put other than a computer stone on an empty cell");
  GameState plain = before;
  if (CheckWin(plain)) return;  // the rules are defined for boards without a five only
  plain = before;
  if (!FourWithAGap(before.Board, CellComputer) && !FourWithAGap(before.Board, CellPlayer)) {
    Check(SameWinRecord(after, before),
          "a move with no five to make or stop changed the win record");
    return;
  }
  if (const std::optional<Cell> decisive = testing::PlainDecisiveCell(plain)) {
    Check(moved == *decisive, "the move is not the cell that wins or blocks a five");
  }
  Check(SameWinRecord(after, plain), "the win record differs from the one the plain trials leave");
}

}  // namespace gomoku::fuzz
