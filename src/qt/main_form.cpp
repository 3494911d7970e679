#include "qt/main_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "look/board_picture.h"
#include "look/build_settings.h"
#include "look/colours.h"
#include "look/geometry.h"
#include "look/menu.h"
#include "look/placement.h"
#include "look/texts.h"
#include "qt/board_picture.h"
#include "qt/board_view.h"
#include "qt/face_icon.h"
#include "qt/fixed_size.h"
#include "qt/qt_look.h"

gomoku::TMainForm* MainForm = nullptr;

namespace gomoku {

namespace {

// A modal message box that keeps its size, as the game's window does.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  KeepOwnSize(box);
  box.exec();
}

}  // namespace

TMainForm::TMainForm(UrlOpener openUrl, QWidget* parent)
    : QMainWindow(parent), flow_(*this, random_), openUrl_(std::move(openUrl)) {
  setWindowTitle(ToQString(texts::ApplicationTitle));
  // Fixed size with close box and minimise button only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  // The menu from the one tree every edition reads; each item runs its command's handler.
  // The tree lists the menus and items in their names' order, N1 to N7.
  MainMenu = menuBar();
  QMenu** const menus[] = {&N1, &N2};
  QAction** const items[] = {&N3, &N4, &N5, &N6, &N7};
  void (TMainForm::*const handlers[])() = {&TMainForm::N3Click, &TMainForm::N4Click,
                                           &TMainForm::N5Click, &TMainForm::N6Click,
                                           &TMainForm::N7Click};
  for (std::size_t m = 0, i = 0; m < std::size(MainMenuTree); ++m) {
    const Menu& menu = MainMenuTree[m];
    *menus[m] = MainMenu->addMenu(ToQString(menu.Caption));
    for (const MenuItem& item : menu.Items) {
      QAction* action = (*menus[m])->addAction(ToQString(item.Caption));
      connect(action, &QAction::triggered, this, handlers[std::size_t(item.Command)]);
      *items[i++] = action;
    }
  }
  ShanShuoTimer = new QTimer(this);
  ShanShuoTimer->setInterval(ShanShuoIntervalMs);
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
  KeepLayoutSize(*this);
  announcement_ = new AnnouncementView(new StatusView(this));
  // The board is the window's one keyboard stop; F10 opens the menu, as desktops do.
  board_->setFocus();
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    // The first menu opens on its title, as a click opens it: Orca drops a focus that another
    // follows at once, so the menu's name is heard only if no item takes the focus with it.
    // Down goes to the first item.
    MainMenu->setActiveAction(N1->menuAction());
  });
  // While a menu is open the menu bar holds the focus, as in Qt's own keyboard mode: going
  // from one menu to the next, Qt hands the focus back to the window's focus widget, and
  // were that the board, screen readers would hear the board over the menu.
  for (QMenu* menu : {N1, N2}) {
    connect(menu, &QMenu::aboutToShow, this, [this] {
      if (focusWidget() != MainMenu) MainMenu->setFocus(Qt::MenuBarFocusReason);
    });
    connect(menu, &QMenu::aboutToHide, this, &TMainForm::MenuMayHaveClosed);
  }
  MainMenu->installEventFilter(this);

  FormCreate();
}

TMainForm::~TMainForm() {
  // The board goes before the flow it reports to: left to QWidget's own teardown, it would
  // tell the flow, gone by then, that it lost the focus.
  delete takeCentralWidget();
}

bool TMainForm::OpenInBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }

QWidget* MainFormSeam::Board() const { return form_.board_; }
bool MainFormSeam::RingShown() const { return form_.flow_.RingCell().has_value(); }
QString MainFormSeam::Announcement() const { return form_.announcement_->Text(); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == MainMenu && (type == QEvent::KeyPress || type == QEvent::FocusIn)) {
    MenuMayHaveClosed();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::MenuMayHaveClosed() {
  // Once the menu bar has let go of every menu, the board takes the keys back: looked at
  // after the key or the closing menu has been handled.
  QTimer::singleShot(0, this, [this] {
    if (focusWidget() == MainMenu && MainMenu->activeAction() == nullptr &&
        QApplication::activePopupWidget() == nullptr) {
      board_->setFocus(Qt::MenuBarFocusReason);
    }
  });
}

void TMainForm::DrawBoard() {
  // At once, not queued: the demonstration must show every move while it runs.
  board_->repaint();
}

void TMainForm::CellsRenamed(const std::vector<Cell>& cells) { board_->CellsRenamed(cells); }

void TMainForm::CursorMoved(Cell to) { board_->CursorMoved(to); }

void TMainForm::Announce(std::string_view text) { announcement_->Say(ToQString(text)); }

void TMainForm::AnnounceWinner(CellValue winner) {
  ShowMessage(this, QMessageBox::NoIcon, ToQString(texts::ApplicationTitle),
              ToQString(texts::WinnerMessage(winner)));
  flow_.MessageClosed();  // the box is modal: closed once it returns
}

void TMainForm::SetBlinkTimer(bool enabled) {
  if (enabled) {
    ShanShuoTimer->start();
  } else {
    ShanShuoTimer->stop();
  }
}

void TMainForm::FormCreate() { flow_.FormCreate(); }

void TMainForm::FormMouseDown(double x, double y) { flow_.PressAt(x, y, 1.0); }

void TMainForm::FormPaint(QPainter& painter) {
  painter.drawImage(0, 0, RenderBoard(flow_.Picture(board_->devicePixelRatioF())));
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
  InstallBoardAccessibility();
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
