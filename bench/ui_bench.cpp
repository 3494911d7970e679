// The window's costs on Qt's offscreen screen: composing the picture, a click until the
// computer's stone is painted, and a whole demonstration with its painting.
// --dpr=2 runs everything at pixel ratio 2.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "game/board.h"
#include "look/board_picture.h"
#include "qt/board_picture.h"
#include "qt/main_form.h"
#include "support/positions.h"
#include "support/qt_test_tools.h"

namespace gomoku::bench {
namespace {

using testing::RandomPosition;

qreal PixelRatio() { return qApp->devicePixelRatio(); }

void BM_ComposeBoard(benchmark::State& state) {
  const GameState g = RandomPosition(60, 12);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderBoard(ComposeBoardPicture(g.Board, PixelRatio())));
  }
}

// Clicks on random empty cells of a real window, game after game. Each click is timed from
// the press until the event returns, by which time the reply is on the surface. A click
// that ends the game waits for its message to be closed, so it is left out of the figures.
void BM_ClickToComputerStone(benchmark::State& state) {
  TMainForm form;
  const MainFormSeam seam(form);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not exposed");
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> cell(0, BoardSize - 1);
  std::vector<double> ms;
  const testing::MessageBoxCloser messages(testing::MessageBoxCloser::Expecting::AnyBox);
  for (auto _ : state) {
    state.PauseTiming();
    GameState& g = seam.Game();
    if (g.GameOver || !HasEmptyCell(g.Board)) seam.N3()->trigger();
    Cell c{cell(gen), cell(gen)};
    while (g.At(c) != CellEmpty) c = {cell(gen), cell(gen)};
    const int messagesBefore = messages.Seen();
    const QPoint at = testing::CellCentre(c);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    QTest::mousePress(seam.Board(), Qt::LeftButton, {}, at);
    const double took = static_cast<double>(t.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    if (messages.Seen() == messagesBefore) ms.push_back(took);
    QTest::mouseRelease(seam.Board(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["games_ended"] = messages.Seen();
  }
}

void BM_DemonstrationPainted(benchmark::State& state) {
  TMainForm form;
  const MainFormSeam seam(form);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not exposed");
  for (auto _ : state) seam.N5()->trigger();
}

}  // namespace
}  // namespace gomoku::bench

int main(int argc, char** argv) {
  double dpr = 1;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--dpr=", 6) == 0) dpr = std::atof(argv[i] + 6);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(dpr));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::printf("pixel ratio %.1f\n", app.devicePixelRatio());
  using namespace gomoku::bench;
  const std::string suffix = dpr == 1 ? "/dpr1" : "/dpr2";
  benchmark::RegisterBenchmark(("ComposeBoard" + suffix).c_str(), BM_ComposeBoard);
  benchmark::RegisterBenchmark(("ClickToComputerStone" + suffix).c_str(), BM_ClickToComputerStone)
      ->Iterations(2000);
  benchmark::RegisterBenchmark(("DemonstrationPainted" + suffix).c_str(), BM_DemonstrationPainted)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
