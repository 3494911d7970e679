#pragma once

#include <QMainWindow>
#include <QUrl>
#include <functional>

#include "flow/game_flow.h"
#include "game/game_random.h"

class QAction;
class QMenu;
class QMenuBar;
class QTimer;

namespace gomoku {

class BoardView;

// The one window: menu, board and blink timer. Every handler is a few lines that hand the
// event to the game flow; the flow reaches back through GameWindow.
class TMainForm final : public QMainWindow, public GameWindow {
  Q_OBJECT

 public:
  using UrlOpener = std::function<bool(const QUrl&)>;

  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Components, in the order the game names them.
  QMenuBar* MainMenu;
  QMenu* N1;
  QMenu* N2;
  QTimer* ShanShuoTimer;
  QAction* N3;
  QAction* N4;
  QAction* N5;
  QAction* N6;
  QAction* N7;

  GameFlow& Flow() { return flow_; }
  QWidget* BoardWidget() const;
  // The web link's address: the configured site, its root and the directory's query.
  static QUrl WebLinkAddress();
  static QString AboutText();
  // Tests put a recorder here so that nothing opens a browser.
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  // GameWindow
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;

  void FormCreate();
  void FormMouseDown(int x, int y);
  void FormPaint(QPainter& painter);
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void ShanShuoTimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  GameRandom random_;
  GameFlow flow_;
  BoardView* board_;
  UrlOpener openUrl_;
  bool centred_ = false;
};

}  // namespace gomoku

extern gomoku::TMainForm* MainForm;

namespace gomoku {

// The application's title, icon and desktop entry; call once the QApplication exists.
void ConfigureApplication();

}  // namespace gomoku
