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
#include <QVBoxLayout>

#include "look/build_settings.h"
#include "look/colours.h"
#include "look/geometry.h"
#include "look/placement.h"
#include "look/texts.h"
#include "qt/board_painter.h"
#include "qt/face_icon.h"
#include "qt/qt_look.h"

gomoku::TMainForm* MainForm = nullptr;

namespace gomoku {

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Watches one top-level window for the compositor's or window manager's size and state
// requests. A fixed-size window cannot refuse a maximised or full-screen configure on
// Wayland: it must take the size it is given. So there the window takes any size (the board
// keeps its 550 x 550 and black fills the rest), goes back to its own size as soon as it is
// in the normal state again, and every window leaves the maximised or full-screen state at
// once.
class FixedSizeKeeper final : public QObject {
 public:
  explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::LayoutRequest:
        // Qt's own fixed sizes (a layout's, a message box's) are set while these are
        // handled; they are lifted once that is done.
        if (OnWayland()) Queue(&FixedSizeKeeper::FreeSize);
        break;
      case QEvent::Resize:
        // A size from the compositor in the normal state (this also undoes Qt's drift of a
        // pixel per configure at scale 2). Never while the last configure was maximised or
        // full screen: that size must stay until the compositor sends the next.
        if (OnWayland() && event->spontaneous() && natural_.isValid() && !Enlarged())
          Queue(&FixedSizeKeeper::BackToOwnSize);
        break;
      case QEvent::WindowStateChange:
        if (Enlarged()) Queue(&FixedSizeKeeper::BackToNormal);
        break;
      default: break;
    }
    return false;
  }

 private:
  void Queue(void (FixedSizeKeeper::*step)()) {
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
  }
  void FreeSize() {
    const bool first = !natural_.isValid();
    if (window_.minimumSize() == window_.maximumSize()) {
      natural_ = window_.minimumSize();
    } else if (!natural_.isValid()) {
      natural_ = window_.sizeHint();
    }
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (first && !Enlarged()) BackToOwnSize();  // a configure may have come first
  }
  bool Enlarged() const {
    return window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  }
  void BackToOwnSize() {
    if (window_.size() != natural_) window_.resize(natural_);
  }
  void BackToNormal() {
    window_.setWindowState(window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  }

  QWidget& window_;
  QSize natural_;  // the window's own size, once known; invalid until then
};

// Keeps a top-level window at the size its contents give it, whatever the compositor or
// window manager asks. On X11 the fixed size goes to the window manager as hints; on Wayland
// Qt would also enforce it against a maximised configure, which the compositor answers with a
// fatal protocol error, so there the window leaves its size free.
void KeepFixedSize(QWidget& window) { new FixedSizeKeeper(window); }

// A modal message box that keeps its size, as the game's window does.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  KeepFixedSize(box);
  box.exec();
}

}  // namespace

// The window's client area: the board picture, exactly 550 x 550.
class BoardView final : public QWidget {
 public:
  BoardView(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setFixedSize(PicturePixels, PicturePixels);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_.FormPaint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Qt hands over the position in window pixels already: its device scale is 1 here.
    const QPointF at = event->position();
    form_.FormMouseDown(ToWindowPixel(at.x(), 1.0), ToWindowPixel(at.y(), 1.0));
  }

 private:
  TMainForm& form_;
};

TMainForm::TMainForm(UrlOpener openUrl, QWidget* parent)
    : QMainWindow(parent), flow_(*this, random_), openUrl_(std::move(openUrl)) {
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

  // The client area is black; the board sits in its top-left corner. Only a window made
  // larger than the board by force shows the black.
  auto* client = new QWidget(this);
  QPalette black = client->palette();
  black.setColor(QPalette::Window, ToQColor(WindowColor));
  client->setPalette(black);
  client->setAutoFillBackground(true);
  board_ = new BoardView(*this, client);
  auto* place = new QVBoxLayout(client);
  place->setContentsMargins(0, 0, 0, 0);
  place->addWidget(board_, 0, Qt::AlignLeft | Qt::AlignTop);
  setCentralWidget(client);
  layout()->setSizeConstraint(OnWayland() ? QLayout::SetNoConstraint : QLayout::SetFixedSize);
  if (OnWayland()) resize(sizeHint());  // unconstrained, the first size would be capped
  KeepFixedSize(*this);

  FormCreate();
}

TMainForm::~TMainForm() = default;

bool TMainForm::OpenInBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }

QWidget* MainFormSeam::Board() const { return form_.board_; }

void TMainForm::DrawBoard() {
  // At once, not queued: the demonstration must show every move while it runs.
  board_->repaint();
}

void TMainForm::AnnounceWinner(CellValue winner) {
  ShowMessage(this, QMessageBox::NoIcon, ToQString(texts::ApplicationTitle),
              ToQString(texts::WinnerMessage(winner)));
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
  ShowMessage(this, QMessageBox::Information, ToQString(texts::AboutCaption),
              ToQString(texts::AboutText()));
}

void TMainForm::N7Click() {
  // A failure stays silent: the game goes on as it was.
  openUrl_(QUrl(ToQString(texts::WebLinkAddress()), QUrl::StrictMode));
}

void TMainForm::ShanShuoTimerTimer() { flow_.BlinkTick(); }

void ConfigureApplication() {
  // The app id names the program to the desktop: the X11 window class (WM_CLASS, which wants
  // ASCII), the Wayland app_id and the desktop entry's file name are all this one string.
  // The title is set on each window; Qt would append a display name to every title.
  QApplication::setApplicationName(QStringLiteral(GOMOKU_APP_ID));
  QApplication::setWindowIcon(FaceIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral(GOMOKU_APP_ID));
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (placed_) return;
  placed_ = true;
  PlaceOnScreen();
}

void TMainForm::PlaceOnScreen() {
  const QScreen* s = screen();
  if (s == nullptr) return;
  const QRect area = s->availableGeometry();
  const QRect frame = frameGeometry();
  const ScreenPoint at = WindowTopLeft({area.left(), area.top(), area.width(), area.height()},
                                       frame.width(), frame.height());
  move(at.X, at.Y);
}

}  // namespace gomoku
