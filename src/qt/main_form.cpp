#include "qt/main_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "look/build_settings.h"
#include "look/colours.h"
#include "look/geometry.h"
#include "look/texts.h"
#include "qt/board_painter.h"
#include "qt/face_icon.h"
#include "qt/qt_look.h"

gomoku::TMainForm* MainForm = nullptr;

namespace gomoku {

// The window's client area: the board picture, exactly 550 x 550.
class BoardView final : public QWidget {
 public:
  explicit BoardView(TMainForm& form) : QWidget(&form), form_(form) {
    setFixedSize(PicturePixels, PicturePixels);
    // Black behind the board, as the client area's own colour; the picture covers it all.
    QPalette black = palette();
    black.setColor(QPalette::Window, ToQColor(WindowColor));
    setPalette(black);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_.FormPaint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPointF at = event->position();
    form_.FormMouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  }

 private:
  TMainForm& form_;
};

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      flow_(*this, random_),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  setWindowTitle(ToQString(texts::ApplicationTitle));
  // Fixed size with close box and minimise button only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  MainMenu = menuBar();
  N1 = MainMenu->addMenu(ToQString(texts::MenuInit));
  N2 = MainMenu->addMenu(ToQString(texts::MenuAbout));
  ShanShuoTimer = new QTimer(this);
  ShanShuoTimer->setInterval(ShanShuoIntervalMs);
  N3 = N1->addAction(ToQString(texts::MenuPlayerFirst));
  N4 = N1->addAction(ToQString(texts::MenuComputerFirst));
  N5 = N1->addAction(ToQString(texts::MenuDemo));
  N6 = N2->addAction(ToQString(texts::MenuAboutGame));
  N7 = N2->addAction(ToQString(texts::MenuVisit));

  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(N4, &QAction::triggered, this, &TMainForm::N4Click);
  connect(N5, &QAction::triggered, this, &TMainForm::N5Click);
  connect(N6, &QAction::triggered, this, &TMainForm::N6Click);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(ShanShuoTimer, &QTimer::timeout, this, &TMainForm::ShanShuoTimerTimer);

  board_ = new BoardView(*this);
  setCentralWidget(board_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  FormCreate();
}

TMainForm::~TMainForm() = default;

QWidget* TMainForm::BoardWidget() const { return board_; }

QUrl TMainForm::WebLinkAddress() {
  return QUrl(ToQString(texts::WebLinkAddress()), QUrl::StrictMode);
}

QString TMainForm::AboutText() { return ToQString(texts::AboutText()); }

void TMainForm::DrawBoard() {
  // At once, not queued: the demonstration must show every move while it runs.
  board_->repaint();
}

void TMainForm::AnnounceWinner(CellValue winner) {
  QMessageBox box(
      QMessageBox::NoIcon, ToQString(texts::ApplicationTitle),
      winner == CellPlayer ? ToQString(texts::PlayerWins) : ToQString(texts::ComputerWins),
      QMessageBox::Ok, this);
  box.exec();
}

void TMainForm::SetBlinkTimer(bool enabled) {
  if (enabled) {
    ShanShuoTimer->start();
  } else {
    ShanShuoTimer->stop();
  }
}

void TMainForm::FormCreate() { flow_.FormCreate(); }

void TMainForm::FormMouseDown(int x, int y) { flow_.FormMouseDown(x, y); }

void TMainForm::FormPaint(QPainter& painter) {
  painter.drawImage(0, 0, ComposeBoard(flow_.Game().Board, board_->devicePixelRatioF()));
}

void TMainForm::N3Click() { flow_.N3Click(); }
void TMainForm::N4Click() { flow_.N4Click(); }
void TMainForm::N5Click() { flow_.N5Click(); }

void TMainForm::N6Click() {
  QMessageBox::information(this, ToQString(texts::AboutCaption), AboutText());
}

void TMainForm::N7Click() {
  openUrl_(WebLinkAddress());  // a failure stays silent: the game goes on as it was
}

void TMainForm::ShanShuoTimerTimer() { flow_.BlinkTick(); }

void ConfigureApplication() {
  // The title goes into the name, not the display name, which Qt would append to every
  // window title ("提示 — 五子棋").
  QApplication::setApplicationName(ToQString(texts::ApplicationTitle));
  QApplication::setWindowIcon(FaceIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral(GOMOKU_APP_ID));
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (centred_) return;
  centred_ = true;
  if (const QScreen* s = screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
  }
}

}  // namespace gomoku
