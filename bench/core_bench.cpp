#include <benchmark/benchmark.h>

#include <cstdio>

#include "ai/computer_move.h"
#include "flow/game_flow.h"
#include "game/check_win.h"
#include "game/game_random.h"
#include "support/positions.h"
#include "support/test_support.h"

namespace gomoku::bench {
namespace {

using testing::Position;
using testing::Positions;
using testing::RandomPosition;

void BM_ComputerMove(benchmark::State& state, GameState start) {
  GameRandom random(7);
  for (auto _ : state) {
    GameState g = start;
    ComputerMove(g, random);
    benchmark::DoNotOptimize(g.Board);
  }
}

void BM_CheckWin(benchmark::State& state, GameState start) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckWin(start));
  }
}

void BM_Demonstration(benchmark::State& state) {
  std::uint32_t seed = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    testing::NoWindow window;
    GameRandom random(++seed % 64);  // the same 64 games, round and round
    GameFlow flow(window, random);
    flow.N5Click();
    moves += BoardSize * BoardSize - testing::CountCells(flow.Game().Board, CellEmpty);
  }
  state.counters["moves/game"] = benchmark::Counter(double(moves) / double(state.iterations()));
}

const bool registered = [] {
  for (const Position& p : Positions())
    benchmark::RegisterBenchmark(("ComputerMove/" + p.name).c_str(), BM_ComputerMove, p.game);
  benchmark::RegisterBenchmark("CheckWin/Empty", BM_CheckWin, GameState{});
  benchmark::RegisterBenchmark("CheckWin/MidGame60", BM_CheckWin, RandomPosition(60, 12));
  benchmark::RegisterBenchmark("CheckWin/Dense300", BM_CheckWin, RandomPosition(300, 13));
  benchmark::RegisterBenchmark("Demonstration/Logic", BM_Demonstration);
  return true;
}();

}  // namespace
}  // namespace gomoku::bench

int main(int argc, char** argv) {
  std::printf("moves signature: %016llx\n",
              static_cast<unsigned long long>(gomoku::testing::MovesSignature()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
