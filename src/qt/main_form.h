#pragma once

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <vector>

#include "flow/game_flow.h"
#include "game/game_random.h"
#include "look/menu.h"

class QAction;
class QMenu;
class QMenuBar;
class QTimer;

namespace gomoku {

class AnnouncementView;
class BoardView;
class MainFormSeam;

// The one window: menu, board and blink timer. Every handler is a few lines that hand the
// event to the game flow; the flow reaches back through GameWindow. Nothing but the window
// itself is public: tests and benchmarks come in through MainFormSeam.
class TMainForm final : public QMainWindow, private GameWindow {
  Q_OBJECT

 public:
  // Opens the web link; returns false when no browser took it.
  using UrlOpener = std::function<bool(const QUrl&)>;

  explicit TMainForm(UrlOpener openUrl = OpenInBrowser, QWidget* parent = nullptr);
  ~TMainForm() override;

  static bool OpenInBrowser(const QUrl& url);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class BoardView;
  friend class MainFormSeam;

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

  // GameWindow
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;
  void CursorMoved(Cell to) override;
  void CellsRenamed(const std::vector<Cell>& cells) override;
  void Announce(std::string_view text) override;

  void FormCreate();
  // A press on the board at (x, y), as Qt gives it: in window pixels already.
  void FormMouseDown(double x, double y);
  void FormPaint(QPainter& painter);
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void ShanShuoTimerTimer();

  void PlaceOnScreen();
  void MenuMayHaveClosed();

  GameRandom random_;
  GameFlow flow_;
  BoardView* board_;
  AnnouncementView* announcement_;
  UrlOpener openUrl_;
  bool placed_ = false;
};

// The narrow way in for tests and benchmarks: the game state, the board widget, the
// components, and the handlers that no user event reaches directly.
class MainFormSeam {
 public:
  explicit MainFormSeam(TMainForm& form) : form_(form) {}

  GameState& Game() const { return form_.flow_.Game(); }
  QWidget* Board() const;
  QMenuBar* MainMenu() const { return form_.MainMenu; }
  QMenu* N1() const { return form_.N1; }
  QMenu* N2() const { return form_.N2; }
  QAction* N3() const { return form_.N3; }
  QAction* N4() const { return form_.N4; }
  QAction* N5() const { return form_.N5; }
  QAction* N6() const { return form_.N6; }
  QAction* N7() const { return form_.N7; }
  const QTimer* ShanShuoTimer() const { return form_.ShanShuoTimer; }
  void DrawBoard() const { form_.DrawBoard(); }
  Cell Cursor() const { return form_.flow_.Cursor(); }
  bool RingShown() const;
  // The last announcement for screen readers.
  QString Announcement() const;
  void ShanShuoTimerTimer() const { form_.ShanShuoTimerTimer(); }

 private:
  TMainForm& form_;
};

}  // namespace gomoku

// The program's one window, named so that a debugger finds it; nothing reads it.
extern gomoku::TMainForm* MainForm;

namespace gomoku {

// The application's title, icon and identity; call once the QApplication exists.
void ConfigureApplication();

}  // namespace gomoku
