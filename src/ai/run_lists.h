#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"

namespace gomoku {

// One run of two or three stones of one side, from its first stone along Dir.
// Dir 0 marks a free record; X and Y of a free record mean nothing.
struct RunEntry {
  std::int32_t X;
  std::int32_t Y;
  Direction Dir;
  friend bool operator==(const RunEntry&, const RunEntry&) = default;
};

inline constexpr int MaxRuns = 1001;
using RunList = std::array<RunEntry, MaxRuns>;

// The line survey's lists. They keep no count: the used records are a prefix, ended by the
// first free one, and an append into a full list is dropped without a word. In play a list
// receives at most 800 entries. A new set of lists is ready, every record free.
struct RunLists {
  RunLists() { Clear(); }

  RunList OwnPairs;
  RunList OwnThrees;
  RunList RivalThrees;

  // Marks every record free; X and Y are left as they are.
  void Clear();
  void AddOwnRun(std::uint8_t length, Cell start, Direction dir);
  void AddRivalRun(std::uint8_t length, Cell start, Direction dir);
};

// Records every computer pair and three and every player three, overlapping windows
// included, in scan order of the first stone and, for one stone, by direction 1 to 4.
void SurveyLines(const BoardArray& board, RunLists& lists);

}  // namespace gomoku
