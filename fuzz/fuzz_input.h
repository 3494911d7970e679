#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/board.h"
#include "game/check_win.h"
#include "game/random_source.h"
#include "line_scan.h"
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

inline bool SameWinRecord(const GameState& a, const GameState& b) {
  return a.WinX == b.WinX && a.WinY == b.WinY && a.WinDir == b.WinDir && a.Winner == b.Winner;
}

// What every computer move must do, given the game just before and just after it: one stone
// on a cell that was empty and nothing else changed (a full board stays as it is). On a
// board without a five the decisive rules must also take the cell that the fuzz targets' own
// line scan finds: our own five first, else the cell where the player's five would come. The
// win record is then the five that the check records for that trial, and a real five.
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
  if (HasFive(before.Board)) return;  // the rules are defined for boards without a five only
  const std::optional<Cell> win = FirstCompletingCell(before.Board, CellComputer);
  const std::optional<Cell> decisive = win ? win : FirstCompletingCell(before.Board, CellPlayer);
  if (!decisive) {
    Check(SameWinRecord(after, before),
          "a move with no five to make or stop changed the win record");
    return;
  }
  Check(moved == *decisive, "the move is not the cell that wins or blocks a five");
  // Trials before the decisive one find nothing, so the record is the decisive trial's.
  GameState trial = before;
  trial.At(*decisive) = win ? CellComputer : CellPlayer;
  Check(RecordNamesFive(trial.Board, after), "the win record names no five of its winner");
  Check(CheckWin(trial) && SameWinRecord(after, trial),
        "the win record differs from the one the decisive trial leaves");
}

}  // namespace gomoku::fuzz
