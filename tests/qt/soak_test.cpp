// A long run through the real window: many games with clicks at random pixels and buttons,
// computer-first starts, demonstrations, and new games in either blink phase. Every winner's
// message is closed with its OK button. Run under the sanitizer build it also shows that
// nothing leaks; CTest's time limit catches a hang.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <random>

#include "game/check_win.h"
#include "qt/main_form.h"
#include "support/qt_test_tools.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

int GamesToPlay() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("GOMOKU_SOAK_GAMES", &ok);
  return ok && n > 0 ? n : 1000;
}

TEST(Soak, ManyGamesThroughTheWindow) {
  TMainForm form;
  const MainFormSeam seam(form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  GameState& g = seam.Game();
  std::mt19937 gen(2026);
  auto draw = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  int fivesByClick = 0, demonstrations = 0;
  const testing::MessageBoxCloser messages(testing::MessageBoxCloser::Expecting::AnyBox);
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

  const int games = GamesToPlay();
  for (int game = 0; game < games; ++game) {
    SCOPED_TRACE(game);
    const int start = draw(10);
    if (start < 6) {
      seam.N3()->trigger();
    } else if (start < 9) {
      seam.N4()->trigger();
    } else {
      seam.N5()->trigger();
      ++demonstrations;
    }
    while (g.GameOver == 0 && HasEmptyCell(g.Board)) {
      QTest::mouseClick(seam.Board(), buttons[draw(3)], Qt::NoModifier,
                        QPoint(draw(550), draw(550)));
      QCoreApplication::processEvents();
      const int diff =
          testing::CountCells(g.Board, CellPlayer) - testing::CountCells(g.Board, CellComputer);
      ASSERT_TRUE(diff >= -1 && diff <= 1) << testing::PictureOf(g.Board);
      if (g.GameOver == 1) ++fivesByClick;
    }
    GameState probe = g;
    ASSERT_EQ(g.GameOver == 1, CheckWin(probe));
    ASSERT_EQ(seam.ShanShuoTimer()->isActive(), g.GameOver == 1);
    // Leave the blink in either phase before the next new game.
    if (g.GameOver == 1) {
      for (int t = draw(4); t > 0; --t) seam.ShanShuoTimerTimer();
    }
  }
  EXPECT_EQ(messages.Seen(), fivesByClick) << "one message per game ended by a click";
  EXPECT_GT(demonstrations, 0);
  RecordProperty("games", games);
}

}  // namespace
}  // namespace gomoku
