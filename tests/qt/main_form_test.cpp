#include "qt/main_form.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "flow/board_access.h"
#include "look/board_picture.h"
#include "look/build_settings.h"
#include "look/colours.h"
#include "look/geometry.h"
#include "look/texts.h"
#include "qt/board_picture.h"
#include "qt/board_view.h"
#include "qt/face_icon.h"
#include "qt/keys.h"
#include "qt/qt_look.h"
#include "support/lines.h"
#include "support/qt_test_tools.h"
#include "support/test_support.h"

void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace gomoku {
namespace {

using testing::CellCentre;
using testing::Line;

// Callers see the window, not its parts: components and handlers are reached through
// MainFormSeam only, and nothing can put another timer or menu item in their place.
template <typename F>
concept ReachesHandlers = requires(F& f) {
  f.N3Click();
  f.FormMouseDown(0, 0);
  f.ShanShuoTimerTimer();
};
template <typename F>
concept ReachesComponents = requires(F& f) {
  f.ShanShuoTimer = nullptr;
};
template <typename F>
concept ReachesGameWindow = requires(F& f) {
  f.DrawBoard();
};
static_assert(!ReachesHandlers<TMainForm> && !ReachesComponents<TMainForm> &&
              !ReachesGameWindow<TMainForm>);

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

// The real window, shown on Qt's offscreen screen.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void TearDown() override {
    EXPECT_TRUE(messages.Unexpected().isEmpty())
        << "message boxes nobody expected: " << messages.Unexpected().join(" | ").toStdString();
    EXPECT_EQ(messages.Pending(), 0) << "an expected message box never showed";
  }

  GameState& game() { return seam.Game(); }
  QWidget* board() { return seam.Board(); }

  // What the window really shows now, read back from its surface without running events.
  QImage Screen() {
    const QPoint at = board()->mapTo(&form, QPoint(0, 0));
    return form.screen()
        ->grabWindow(form.winId(), at.x(), at.y(), 550, 550)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QColor PixelAt(int x, int y) { return Screen().pixelColor(x, y); }

  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(board(), button, Qt::NoModifier, at);
  }
  void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) { Click({x, y}, button); }

  // Once `leave` has closed the menu, the board is the window's keyboard stop again. (Qt's
  // offscreen screen may leave the window inactive when the last popup closes: it is
  // activated again, as a window manager would.)
  void ExpectBoardHasTheKeysAfter(const std::function<void()>& leave) {
    leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.focusWidget() == board(); }, 1000));
    if (QApplication::activeWindow() != &form) QApplication::setActiveWindow(&form);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == board(); }, 1000));
  }

  // The next message box is handed to `look`, then closed by its OK button.
  void WhenMessageShows(std::function<void(QMessageBox&)> look) {
    messages.Expect(std::move(look));
  }

  // Every address the web link opens, instead of a browser; "no browser" is the answer.
  std::vector<QUrl> opened;
  TMainForm form{[this](const QUrl& url) {
    opened.push_back(url);
    return false;
  }};
  MainFormSeam seam{form};
  // Every box is closed; one that no test step expected fails the test.
  testing::MessageBoxCloser messages;
};

TEST_F(MainFormTest, WindowSettings) {
  EXPECT_EQ(form.windowTitle(), ToQString(texts::ApplicationTitle));
  EXPECT_EQ(board()->size(), QSize(550, 550));
  EXPECT_EQ(board()->mapTo(&form, QPoint(0, 0)), QPoint(0, form.menuBar()->height()))
      << "the board fills the client area below the menu";
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size";
  EXPECT_EQ(form.size(), QSize(550, 550 + form.menuBar()->height()));
  EXPECT_EQ(form.windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
      << "title, system menu, minimise and close: no maximise button";
  for (int size : WindowFaceSizes) {
    EXPECT_EQ(form.windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32),
              FaceImageQt(size))
        << "our face at " << size << " px";
  }
  EXPECT_FALSE(seam.ShanShuoTimer()->isActive());
  EXPECT_EQ(seam.ShanShuoTimer()->interval(), 300);
  EXPECT_EQ(form.frameGeometry().center(), form.screen()->availableGeometry().center());
}

// What a window manager that ignores the fixed size, or a tiling one, does to the window:
// the board keeps its size and place, and black fills the rest.
TEST_F(MainFormTest, ALargerWindowIsBlackOutsideTheBoard) {
  const QSize natural = form.size();
  form.windowHandle()->resize(natural + QSize(250, 150));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == natural + QSize(250, 150); }))
      << form.width() << "x" << form.height();
  EXPECT_EQ(board()->size(), QSize(550, 550));
  const int top = form.menuBar()->height();
  const QImage img = form.screen()
                         ->grabWindow(form.winId(), 0, top, form.width(), form.height() - top)
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(img.pixelColor(10, 10), ToQColor(BoardColor)) << "the board stays at the top left";
  for (QPoint p : {QPoint(560, 10), QPoint(790, 690), QPoint(10, 560), QPoint(549, 549)})
    EXPECT_EQ(img.pixelColor(p), p == QPoint(549, 549) ? ToQColor(BoardColor) : Black)
        << p.x() << "," << p.y();
  Click(30, 30);
  EXPECT_EQ(game().Board[0][0], CellPlayer) << "clicks still land on their cells";
}

// The compositor or window manager asks for the maximised or full-screen state (a title-bar
// button, a key binding, a tiling layout): the window goes straight back to its normal state
// and size.
TEST_F(MainFormTest, MaximisedOrFullScreenGoesBackToNormal) {
  struct StateLog : QObject {
    QWidget* window = nullptr;
    std::vector<Qt::WindowStates> seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::WindowStateChange) seen.push_back(window->windowState());
      return false;
    }
  } log;
  log.window = &form;
  form.installEventFilter(&log);
  const QSize natural = form.size();
  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    SCOPED_TRACE(state);
    log.seen.clear();
    form.windowHandle()->setWindowStates(state);
    // The request, then the way back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.seen.size() >= 2; })) << log.seen.size();
    EXPECT_EQ(log.seen.front(), state);
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == natural; }))
        << form.width() << "x" << form.height();
    EXPECT_EQ(board()->size(), QSize(550, 550));
  }
  form.removeEventFilter(&log);
  Click(30, 30);
  EXPECT_EQ(game().Board[0][0], CellPlayer);
}

TEST_F(MainFormTest, MenuCaptionsAndStructure) {
  const QList<QAction*> bar = seam.MainMenu()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->menu(), seam.N1());
  EXPECT_EQ(bar[1]->menu(), seam.N2());
  EXPECT_EQ(seam.N1()->title(), QStringLiteral("初始化"));
  EXPECT_EQ(seam.N2()->title(), QStringLiteral("关于..."));
  EXPECT_EQ(seam.N1()->actions(), (QList<QAction*>{seam.N3(), seam.N4(), seam.N5()}));
  EXPECT_EQ(seam.N2()->actions(), (QList<QAction*>{seam.N6(), seam.N7()}));
  const std::vector<std::pair<QAction*, QString>> captions = {
      {seam.N3(), QStringLiteral("人对电脑")},
      {seam.N4(), QStringLiteral("电脑对人")},
      {seam.N5(), QStringLiteral("自动演示")},
      {seam.N6(), QStringLiteral("关于五子棋游戏")},
      {seam.N7(), QStringLiteral("访问direra")}};
  for (const auto& [action, caption] : captions) {
    EXPECT_EQ(action->text(), caption);
    EXPECT_TRUE(action->shortcut().isEmpty());
    EXPECT_FALSE(action->isSeparator());
    EXPECT_FALSE(action->isCheckable());
  }
  for (QMenu* menu : {seam.N1(), seam.N2()}) EXPECT_FALSE(menu->title().contains('&'));
}

// The board's picture as the window renders it, at any ratio, with the ring or without.
QImage ComposeBoard(const BoardArray& board, qreal ratio, std::optional<Cell> ring = {}) {
  return RenderBoard(ComposeBoardPicture(board, ratio, std::nullopt, ring));
}

bool IsSolidDisc(const QImage& img, PointF centre, const QColor& colour) {
  for (int dx = -10; dx <= 10; ++dx)
    for (int dy = -10; dy <= 10; ++dy)
      if (dx * dx + dy * dy <= 100 &&
          img.pixelColor(int(centre.X) + dx, int(centre.Y) + dy) != colour)
        return false;
  return true;
}

TEST_F(MainFormTest, DrawBoardPaintsGridAndSolidDiscsAtOnce) {
  game().Board[0][0] = CellPlayer;
  game().Board[19][19] = CellPlayer;
  game().Board[3][7] = CellComputer;
  seam.DrawBoard();  // no event is run before the read: the picture must already be there
  const QImage img = Screen();

  EXPECT_EQ(img.pixelColor(10, 10), ToQColor(BoardColor)) << "margin";
  EXPECT_EQ(img.pixelColor(540, 312), ToQColor(BoardColor)) << "strip right of the grid";
  EXPECT_EQ(img.pixelColor(312, 540), ToQColor(BoardColor)) << "strip below the grid";
  for (int x : {24, 25, 524, 525}) EXPECT_EQ(img.pixelColor(x, 312), Black) << x;
  for (int x : {23, 26, 523, 526}) EXPECT_EQ(img.pixelColor(x, 312), ToQColor(BoardColor)) << x;
  for (int y : {24, 25, 524, 525}) EXPECT_EQ(img.pixelColor(312, y), Black) << y;
  EXPECT_EQ(img.pixelColor(87, 87), ToQColor(BoardColor)) << "inside an empty square";

  EXPECT_TRUE(IsSolidDisc(img, {37.5, 37.5}, Black));
  EXPECT_TRUE(IsSolidDisc(img, {512.5, 512.5}, Black));
  EXPECT_TRUE(IsSolidDisc(img, {112.5, 212.5}, White)) << "x moves across, y down";
  EXPECT_EQ(img.pixelColor(212, 112), ToQColor(BoardColor));
  EXPECT_EQ(img.pixelColor(37 + 9, 37 + 9), ToQColor(BoardColor)) << "just outside the disc";
  EXPECT_EQ(img.pixelColor(112 - 10, 212 - 10), ToQColor(BoardColor));

  game().Board[3][7] = CellEmpty;
  seam.DrawBoard();
  EXPECT_EQ(PixelAt(112, 212), ToQColor(BoardColor)) << "a stone gone shows the board again";
  EXPECT_EQ(PixelAt(100, 212), Black) << "the grid around it stays";
}

TEST(ComposeBoard, StaysSharpAtPixelRatioTwo) {
  BoardArray b{};
  b[3][7] = CellComputer;
  const QImage img = ComposeBoard(b, 2.0);
  ASSERT_EQ(img.size(), QSize(1100, 1100));
  EXPECT_EQ(img.pixelColor(225, 425), White);
  EXPECT_EQ(img.pixelColor(225 + 21, 425), White);
  EXPECT_EQ(img.pixelColor(225 + 19, 425 + 19), ToQColor(BoardColor));
  for (int x = 48; x < 52; ++x) EXPECT_EQ(img.pixelColor(x, 624), Black) << x;
  EXPECT_EQ(img.pixelColor(47, 624), ToQColor(BoardColor))
      << "a 2 px line is 4 device pixels, no blur";
  EXPECT_EQ(img.pixelColor(52, 624), ToQColor(BoardColor));
}

// At a fractional ratio (1.25 on a 120 DPI screen, 2.13 on a phone) a scaled 2 px pen would
// come out some lines a device pixel thicker than others; every line keeps one width, where
// the shared geometry puts it, and the cells take up the rounding.
TEST(ComposeBoard, GridLinesKeepOneWidthAtFractionalRatios) {
  for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 1170.0 / 550, 2.5}) {
    SCOPED_TRACE(ratio);
    const QImage img = ComposeBoard(BoardArray{}, ratio);
    const QColor board = ToQColor(BoardColor);
    // Across the middle of row 10 and down the middle of column 10, clear of every other line.
    const int middle = static_cast<int>((DiscCentre({10, 10}).X) * ratio);
    const DeviceSpan along = GridLineAlong(ratio);
    for (std::int32_t at = GridFirst; at <= GridLast; at += CellPixels) {
      SCOPED_TRACE(at);
      const DeviceSpan line = GridLineAcross(at, ratio);
      ASSERT_EQ(line.To - line.From, GridPenDevicePixels(ratio));
      for (int p = line.From; p < line.To; ++p) {
        ASSERT_EQ(img.pixelColor(p, middle), Black) << "vertical line, device pixel " << p;
        ASSERT_EQ(img.pixelColor(middle, p), Black) << "horizontal line, device pixel " << p;
      }
      ASSERT_EQ(img.pixelColor(line.From - 1, middle), board);
      ASSERT_EQ(img.pixelColor(line.To, middle), board);
      ASSERT_EQ(img.pixelColor(middle, line.From - 1), board);
      ASSERT_EQ(img.pixelColor(middle, line.To), board);
    }
    // The bars end where the outer lines' edges are: square corners, nothing beyond.
    ASSERT_EQ(img.pixelColor(along.From, along.From), Black);
    ASSERT_EQ(img.pixelColor(along.To - 1, along.To - 1), Black);
    ASSERT_EQ(img.pixelColor(along.From - 1, middle), board);
    ASSERT_EQ(img.pixelColor(along.To, middle), board);
  }
}

// A press of any button reaches the flow at the window's own pixel, at scale 1: which cell a
// pixel is, and that a pixel off the grid is none, are the flow's (ClickMapping).
TEST_F(MainFormTest, ClicksAtExamplePixelsWithEitherButton) {
  struct ClickCase {
    QPoint at;
    Qt::MouseButton button;
    Cell cell;
  };
  for (const ClickCase& c : {ClickCase{{30, 30}, Qt::LeftButton, {0, 0}},
                             ClickCase{{524, 524}, Qt::RightButton, {19, 19}},
                             ClickCase{{10, 40}, Qt::MiddleButton, {0, 0}}}) {
    SCOPED_TRACE(c.cell.X * 100 + c.cell.Y);
    seam.N3()->trigger();
    Click(c.at.x(), c.at.y(), c.button);
    EXPECT_EQ(game().At(c.cell), CellPlayer);
    EXPECT_EQ(testing::CountCells(game().Board, CellComputer), 1);
    EXPECT_TRUE(IsSolidDisc(Screen(), DiscCentre(c.cell), Black));
  }
}

// The flow's winner's message reaches a real modal box with its caption and text, the box's
// close reaches the flow (only then the blink's timer runs), and the real timer's ticks reach
// the screen. Who wins, when the board locks and which stones blink are the flow's.
TEST_F(MainFormTest, TheWinnersMessageIsAModalBoxAndItsCloseStartsTheBlink) {
  struct FiveCase {
    const char* name;
    std::vector<Cell> four;
    CellValue side;
    QPoint click;
    QString text;
  };
  const FiveCase cases[] = {
      {"the player's five", Line(3, 7, DirRight, 4), CellPlayer, CellCentre({7, 7}),
       QStringLiteral("您获胜了。")},
      {"the computer's five",
       Line(10, 2, DirDown, 4),
       CellComputer,
       {30, 30},
       QStringLiteral("计算机获胜了。")},
  };
  for (const FiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    seam.N3()->trigger();
    testing::Put(game(), c.four, c.side);
    seam.DrawBoard();
    const int seen = messages.Seen();
    bool blinkWhileOpen = true;
    WhenMessageShows([&](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle(), ToQString(texts::ApplicationTitle));
      EXPECT_EQ(box.text(), c.text);
      EXPECT_EQ(box.buttons().size(), 1);
      EXPECT_TRUE(box.isModal());
      blinkWhileOpen = seam.ShanShuoTimer()->isActive();
    });
    Click(c.click);
    EXPECT_EQ(messages.Seen(), seen + 1);
    EXPECT_FALSE(blinkWhileOpen) << "the box's close reaches the flow only once it returns";
    EXPECT_TRUE(seam.ShanShuoTimer()->isActive());
  }

  // The real timer takes the computer's five (through K5) away on screen, then puts it back.
  // (QtTest's QTRY_ macros only return from the function when they fail; under GoogleTest
  // they must not be used.)
  const QPoint stone = CellCentre({10, 4});
  const auto shown = [&] { return PixelAt(stone.x(), stone.y()); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == ToQColor(BoardColor); }, 1000))
      << "the five's stone at (10, 4) still shows " << shown().name().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == White; }, 1000))
      << "the stone at (10, 4) did not come back: " << shown().name().toStdString();
}

// The flow's timer reaches a real QTimer: a new game stops it in the five's hidden phase.
TEST_F(MainFormTest, NewGameDuringTheHiddenPhaseStopsTheBlinksTimer) {
  testing::Put(game(), Line(3, 3, DirDown, 4), CellComputer);
  WhenMessageShows([](QMessageBox&) {});
  Click(30, 30);
  ASSERT_TRUE(seam.ShanShuoTimer()->isActive());
  seam.ShanShuoTimerTimer();
  ASSERT_EQ(game().BlinkHidden, 1);
  seam.N4()->trigger();
  EXPECT_FALSE(seam.ShanShuoTimer()->isActive());
}

TEST_F(MainFormTest, DemonstrationShowsEveryMoveAsItIsMade) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint ? 1 : 0;
      return false;
    }
  } counter;
  board()->installEventFilter(&counter);
  seam.N5()->trigger();
  board()->removeEventFilter(&counter);

  const int stones = 400 - testing::CountCells(game().Board, CellEmpty);
  EXPECT_GE(counter.paints, stones) << "a deferred update would paint once at the end";
  EXPECT_EQ(messages.Seen(), 0);
  EXPECT_EQ(game().GameOver, 1);
  EXPECT_TRUE(seam.ShanShuoTimer()->isActive());
}

// The keyboard: the board has it from the start, and each key reaches the flow as its board
// key. A row: the keys in order, and where the cursor stands after them (from K11).
TEST_F(MainFormTest, KeysMoveTheCursor) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), board()) << "the board has the keyboard at once";
  struct KeyCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    Cell cursor;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                              pad = Qt::KeypadModifier;
  const KeyCase cases[] = {
      {"right", {{Qt::Key_Right, none}}, {11, 10}},
      {"left", {{Qt::Key_Left, none}}, {10, 10}},
      {"up", {{Qt::Key_Up, none}}, {10, 9}},
      {"down, on the keypad", {{Qt::Key_Down, pad}}, {10, 10}},
      {"home", {{Qt::Key_Home, none}}, {0, 10}},
      {"left at the edge", {{Qt::Key_Left, none}}, {0, 10}},
      {"end", {{Qt::Key_End, none}}, {19, 10}},
      {"ctrl+home", {{Qt::Key_Home, ctrl}}, {0, 0}},
      {"up at the top", {{Qt::Key_Up, none}}, {0, 0}},
      {"ctrl+end, on the keypad", {{Qt::Key_End, ctrl | pad}}, {19, 19}},
      {"down and right in the corner", {{Qt::Key_Down, none}, {Qt::Key_Right, none}}, {19, 19}},
      {"keys that are no board key",
       {{Qt::Key_Left, ctrl},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_A, none},
        {Qt::Key_Tab, none}},
       {19, 19}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [key, modifiers] : c.keys) QTest::keyClick(board(), key, modifiers);
    EXPECT_EQ(seam.Cursor(), c.cursor);
    EXPECT_EQ(QApplication::focusWidget(), board()) << "Tab stays on the one keyboard stop";
  }
  EXPECT_EQ(game().Board, BoardArray{});
}

// A key the board does not take goes on to the window, as any widget's would; one it takes
// stops at the board.
TEST_F(MainFormTest, KeysTheBoardDoesNotTakeGoOnToTheWindow) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  struct KeyLog : QObject {
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(e)->key());
      return false;
    }
  } log;
  form.installEventFilter(&log);
  struct PassCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool onToTheWindow;
  };
  for (const PassCase& c :
       {PassCase{Qt::Key_Right, Qt::NoModifier, false}, PassCase{Qt::Key_F5, Qt::NoModifier, true},
        PassCase{Qt::Key_Left, Qt::ControlModifier, true},
        PassCase{Qt::Key_Down, Qt::AltModifier, true},
        PassCase{Qt::Key_Home, Qt::NoModifier, false}}) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    log.keys.clear();
    QTest::keyPress(board(), c.key, c.modifiers);
    // (Ctrl and Alt themselves are pressed first, and go on to the window too.)
    EXPECT_EQ(std::count(log.keys.begin(), log.keys.end(), c.key), c.onToTheWindow ? 1 : 0);
    QTest::keyRelease(board(), c.key, c.modifiers);
  }
  form.removeEventFilter(&log);
  EXPECT_EQ(seam.Cursor(), (Cell{0, 10}));
}

// Enter, the keypad's Enter and Space play the cursor's cell, the very one, and the computer
// answers, as a click there would.
TEST_F(MainFormTest, EnterOrSpacePlaysTheCursorsCell) {
  struct PlayCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Qt::Key move;
    Cell cell;
  };
  for (const PlayCase& c : {PlayCase{Qt::Key_Return, Qt::NoModifier, Qt::Key_Right, {11, 10}},
                            PlayCase{Qt::Key_Enter, Qt::KeypadModifier, Qt::Key_Down, {11, 11}},
                            PlayCase{Qt::Key_Space, Qt::NoModifier, Qt::Key_Home, {0, 11}}}) {
    SCOPED_TRACE(c.key);
    seam.N3()->trigger();
    QTest::keyClick(board(), c.move);
    QTest::keyClick(board(), c.key, c.modifiers);
    EXPECT_EQ(testing::CountCells(game().Board, CellPlayer), 1);
    EXPECT_EQ(game().At(c.cell), CellPlayer);
    EXPECT_EQ(testing::CountCells(game().Board, CellComputer), 1);
    EXPECT_TRUE(IsSolidDisc(Screen(), DiscCentre(c.cell), Black));
    // The player's stone, then the computer's answer, in one sentence.
    EXPECT_TRUE(seam.Announcement().startsWith(ToQString(texts::CellName(c.cell)) +
                                               QStringLiteral(" 黑子，电脑下在 ")))
        << seam.Announcement().toStdString();
  }
}

// Qt's key events as the board's key table names them: the keypad's keys are the main keys,
// every modifier is passed on, a letter is the same letter with Shift or without.
TEST(QtKeys, EachQtKeyBecomesItsNeutralKey) {
  struct QtKeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    KeyEvent want;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                              shift = Qt::ShiftModifier, alt = Qt::AltModifier,
                              meta = Qt::MetaModifier, pad = Qt::KeypadModifier;
  using enum KeyName;
  const QtKeyCase cases[] = {
      {Qt::Key_Left, none, false, {.Name = Left}},
      {Qt::Key_Right, ctrl, false, {.Name = Right, .Ctrl = true}},
      {Qt::Key_Up, shift, false, {.Name = Up, .Shift = true}},
      {Qt::Key_Down, alt, false, {.Name = Down, .Alt = true}},
      {Qt::Key_Left, meta, false, {.Name = Left, .Meta = true}},
      {Qt::Key_Left, pad, false, {.Name = Left}},
      {Qt::Key_Down, pad | shift, false, {.Name = Down, .Shift = true}},
      {Qt::Key_Home, none, false, {.Name = Home}},
      {Qt::Key_End, ctrl | pad, false, {.Name = End, .Ctrl = true}},
      {Qt::Key_Return, none, false, {.Name = Enter}},
      {Qt::Key_Enter, pad, false, {.Name = Enter}},
      {Qt::Key_Return, none, true, {.Name = Enter, .Repeat = true}},
      {Qt::Key_Space, none, false, {.Name = Space}},
      {Qt::Key_Backspace, none, false, {.Name = Backspace}},
      {Qt::Key_Escape, none, false, {.Name = Escape}},
      {Qt::Key_A, none, false, {.Name = Letter, .Symbol = 'a'}},
      {Qt::Key_K, shift, false, {.Name = Letter, .Symbol = 'k', .Shift = true}},
      {Qt::Key_Z, none, true, {.Name = Letter, .Symbol = 'z', .Repeat = true}},
      {Qt::Key_0, none, false, {.Name = Digit, .Symbol = '0'}},
      {Qt::Key_9, none, false, {.Name = Digit, .Symbol = '9'}},
      {Qt::Key_7, pad, false, {.Name = Digit, .Symbol = '7'}},
      {Qt::Key_Tab, none, false, {.Name = Other}},
      {Qt::Key_F10, none, false, {.Name = Other}},
      {Qt::Key_Insert, pad, false, {.Name = Other}},
  };
  for (const QtKeyCase& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() +
                 (c.autoRepeat ? " held" : ""));
    // With the text Qt gives it: a letter's own case, a digit, Enter's and Space's character.
    QString text;
    if (c.key >= Qt::Key_A && c.key <= Qt::Key_Z) {
      text = QChar(c.modifiers & Qt::ShiftModifier ? c.key : c.key - Qt::Key_A + 'a');
    } else if ((c.key >= Qt::Key_0 && c.key <= Qt::Key_9) || c.key == Qt::Key_Space) {
      text = QChar(c.key);
    } else if (c.key == Qt::Key_Return || c.key == Qt::Key_Enter) {
      text = QStringLiteral("\r");
    }
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, text, c.autoRepeat);
    event.setTimestamp(4321);
    KeyEvent want = c.want;
    want.TimeMs = 4321;
    EXPECT_EQ(NeutralKey(event), want);
  }
}

// Screen readers' view of the board, read through Qt's own accessibility interfaces: 400
// named cells row by row in a panel with the table interface (20 rows, 20 columns), the
// cursor's cell focused only while the board has the keyboard, each cell's square on
// screen, and the cell under a point (also run at ratio 2: Qt's accessible geometry is in
// window pixels at every ratio). A table or a tree would have Orca read the cursor's whole
// row at each change of row.
TEST_F(MainFormTest, ScreenReadersReadTheBoardAsAGridOfCells) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Grouping);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("棋盘"));
  ASSERT_EQ(table->childCount(), 400);
  QAccessibleTableInterface* grid = table->tableInterface();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 20);
  EXPECT_EQ(grid->columnCount(), 20);
  EXPECT_EQ(grid->cellAt(10, 12), table->child(10 * 20 + 12)) << "M11 is row 10, column 12";

  game().At({0, 0}) = CellPlayer;
  game().At({12, 10}) = CellComputer;
  seam.DrawBoard();
  const auto name = [&](Cell c) { return table->child(c.Y * 20 + c.X)->text(QAccessible::Name); };
  EXPECT_EQ(name({0, 0}), QStringLiteral("A1 黑子"));
  EXPECT_EQ(name({12, 10}), QStringLiteral("M11 白子"));
  EXPECT_EQ(name({19, 0}), QStringLiteral("T1 空"));
  EXPECT_EQ(name({0, 19}), QStringLiteral("A20 空"));
  for (int i : {0, 1, 20, 212, 399}) {
    QAccessibleInterface* cell = table->child(i);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(table->indexOfChild(cell), i);
    auto* place = static_cast<QAccessibleTableCellInterface*>(
        cell->interface_cast(QAccessible::TableCellInterface));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex() * 20 + place->columnIndex(), i);
  }
  EXPECT_EQ(table->child(400), nullptr);
  EXPECT_EQ(table->child(-1), nullptr);

  // The focus: the cursor's cell, and only while the board has the keyboard.
  const auto focusedCells = [&] {
    std::vector<int> focused;
    for (int i = 0; i < 400; ++i) {
      if (table->child(i)->state().focused) focused.push_back(i);
    }
    return focused;
  };
  QTest::keyClick(board(), Qt::Key_Right);
  EXPECT_EQ(table->focusChild(), table->child(10 * 20 + 11));
  EXPECT_EQ(focusedCells(), std::vector<int>{10 * 20 + 11});
  QLineEdit elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_EQ(table->focusChild(), nullptr);
  EXPECT_EQ(focusedCells(), std::vector<int>{});
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(table->focusChild(), table->child(10 * 20 + 11));

  // Each cell's square on screen, and the cell under a point up to its square's edges.
  const QPoint corner = board()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(table->child(0)->rect(), QRect(corner + QPoint(25, 25), QSize(25, 25)));
  EXPECT_EQ(table->child(399)->rect(), QRect(corner + QPoint(500, 500), QSize(25, 25)));
  EXPECT_EQ(table->child(10 * 20 + 12)->rect(), QRect(corner + QPoint(325, 275), QSize(25, 25)));
  struct HitCase {
    QPoint at;
    int child;  // -1: none
  };
  // The margin above and left of the grid is A1's, as a click there plays A1.
  for (const HitCase& h :
       {HitCase{{25, 25}, 0}, HitCase{{49, 49}, 0}, HitCase{{50, 49}, 1}, HitCase{{49, 50}, 20},
        HitCase{{524, 524}, 399}, HitCase{{24, 30}, 0}, HitCase{{0, 30}, -1}, HitCase{{30, 0}, -1},
        HitCase{{-1, 30}, -1}, HitCase{{525, 30}, -1}, HitCase{{30, 525}, -1}}) {
    SCOPED_TRACE(std::to_string(h.at.x()) + "," + std::to_string(h.at.y()));
    QAccessibleInterface* hit = table->childAt(corner.x() + h.at.x(), corner.y() + h.at.y());
    EXPECT_EQ(hit, h.child < 0 ? nullptr : table->child(h.child));
  }
}

// A cell's press action plays that cell once the screen reader's call has returned; the focus
// coming back is spoken by the screen reader from its focused cell, with no line of the flow's.
TEST_F(MainFormTest, AScreenReadersPressPlaysItsCell) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board());
  ASSERT_NE(table, nullptr);
  QAccessibleActionInterface* action = table->child(4 * 20 + 3)->actionInterface();
  ASSERT_NE(action, nullptr);
  const QString press = QAccessibleActionInterface::pressAction();
  EXPECT_EQ(action->actionNames(), QStringList{press});
  EXPECT_EQ(action->localizedActionName(press), QStringLiteral("落子"));
  action->doAction(press);
  EXPECT_EQ(game().At({3, 4}), CellEmpty) << "not inside the screen reader's call";
  ASSERT_TRUE(QTest::qWaitFor([&] { return game().At({3, 4}) == CellPlayer; }, 1000));
  EXPECT_TRUE(seam.Announcement().startsWith(QStringLiteral("D5 黑子")))
      << seam.Announcement().toStdString();

  const QString said = seam.Announcement();
  QLineEdit elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_EQ(QApplication::focusWidget(), board());
  EXPECT_EQ(seam.Announcement(), said);
}

// While a menu is open the menu bar holds the keyboard focus, as in Qt's own keyboard mode.
// Going from one menu to the next, Qt hands the focus back to the window's focus widget for
// a moment: were that the board, Qt would tell screen readers that the board has the focus,
// and they would announce the board over the menu. Escape twice gives the board the keys.
TEST_F(MainFormTest, TheMenuBarHoldsTheFocusWhileAMenuIsOpen) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QCursor::setPos(form.geometry().bottomRight() + QPoint(100, 100));  // no item under the mouse
  QTest::keyClick(board(), Qt::Key_F10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seam.N1()->isVisible(); }, 1000));
  EXPECT_EQ(form.focusWidget(), seam.MainMenu());
  struct MenuStep {
    QMenu* (MainFormSeam::*menu)() const;
    Qt::Key key;
    QMenu* (MainFormSeam::*opened)() const;
  };
  for (const MenuStep& step : {MenuStep{&MainFormSeam::N1, Qt::Key_Right, &MainFormSeam::N2},
                               MenuStep{&MainFormSeam::N2, Qt::Key_Left, &MainFormSeam::N1},
                               MenuStep{&MainFormSeam::N1, Qt::Key_Right, &MainFormSeam::N2}}) {
    QTest::keyClick((seam.*step.menu)(), step.key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (seam.*step.opened)()->isVisible(); }, 1000));
    QTest::qWait(20);  // anything Qt still had queued
    EXPECT_EQ(form.focusWidget(), seam.MainMenu()) << "the board took the focus back";
  }
  ExpectBoardHasTheKeysAfter([&] {
    QTest::keyClick(seam.N2(), Qt::Key_Escape);
    if (seam.MainMenu()->activeAction()) QTest::keyClick(seam.MainMenu(), Qt::Key_Escape);
  });
}

// Announcements are a notification held in a status bar: Orca says "notification" before
// every notification but one in a status bar.
TEST_F(MainFormTest, AnnouncementsAreHeldInAStatusBar) {
  QTest::keyClick(board(), Qt::Key_Return);
  const QList<QWidget*> widgets = form.findChildren<QWidget*>();
  const auto found = std::find_if(widgets.begin(), widgets.end(), [](QWidget* w) {
    return dynamic_cast<AnnouncementView*>(w) != nullptr;
  });
  ASSERT_NE(found, widgets.end());
  QWidget* view = *found;
  QAccessibleInterface* said = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->role(), QAccessible::Notification);
  EXPECT_EQ(said->text(QAccessible::Name), seam.Announcement());
  EXPECT_FALSE(seam.Announcement().isEmpty());
  ASSERT_NE(said->parent(), nullptr);
  EXPECT_EQ(said->parent()->role(), QAccessible::StatusBar);
  EXPECT_EQ(view->parentWidget()->size(), QSize(0, 0)) << "the status bar shows nothing";
}

// The ring is seen at a glance on the real window at its own pixel ratio (also run at ratio
// 2): enough pixels change between the ring shown and not, each by enough contrast. The
// board paints itself in device pixels for the comparison: the offscreen screen hands back
// its surface at scale 1 only.
TEST_F(MainFormTest, TheRingChangesEnoughPixelsByEnough) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const qreal scale = board()->devicePixelRatioF();
  const auto painted = [&] {
    return board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  QTest::keyClick(board(), Qt::Key_Right);
  ASSERT_TRUE(seam.RingShown());
  const QImage shown = painted();
  ASSERT_EQ(shown.width(), qRound(550 * scale)) << "read in device pixels";
  const int asked = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");
  ASSERT_EQ(scale, asked > 0 ? asked : 1) << "the screen's ratio is the one asked for";
  Click(540, 300);  // beside the grid: plays nothing
  ASSERT_FALSE(seam.RingShown());
  const QImage plain = painted();
  const auto rgb = [](QColor c) {
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
  };
  double changed = 0;
  double weakest = 21;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == plain.pixel(x, y)) continue;
      ++changed;
      weakest = std::min(weakest,
                         ContrastRatio(rgb(plain.pixelColor(x, y)), rgb(shown.pixelColor(x, y))));
    }
  }
  EXPECT_GE(changed, MinimumRingArea(scale));
  EXPECT_GE(weakest, MinimumRingContrast);
}

// The picture without the ring, exactly as a mouse player sees it.
QImage MousePlayersPicture(const GameState& game) { return ComposeBoard(game.Board, 1.0); }

bool Within(const DeviceRect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// The ring is the four grid bars around the cursor's cell turned white, with a blue frame
// just inside them: every pixel of those frames that no stone covers shows the ring, and
// nothing outside them differs from the mouse player's picture.
void ExpectRingAround(const QImage& shown, const QImage& plain, Cell c, const BoardArray& board) {
  const RingFrames ring = FocusRing(c, 1.0);
  const auto nearAStone = [&](int x, int y) {
    for (std::int32_t sx = 0; sx < BoardSize; ++sx) {
      for (std::int32_t sy = 0; sy < BoardSize; ++sy) {
        if (At(board, {sx, sy}) == CellEmpty) continue;
        const PointF centre = DiscCentre({sx, sy});
        const double dx = x + 0.5 - centre.X, dy = y + 0.5 - centre.Y;
        if (dx * dx + dy * dy <= (DiscDiameter / 2 + 1) * (DiscDiameter / 2 + 1)) return true;
      }
    }
    return false;
  };
  int wrong = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const bool bar = Within(ring.Bars.Outer, x, y) && !Within(ring.Bars.Inner, x, y);
      const bool inside = Within(ring.Inside.Outer, x, y) && !Within(ring.Inside.Inner, x, y);
      QColor want = plain.pixelColor(x, y);
      if (bar || inside) {
        if (nearAStone(x, y)) continue;  // a disc lies over the ring, smoothed at its edge
        want = ToQColor(bar ? FocusRingColor : FocusRingInnerColor);
      }
      if (shown.pixelColor(x, y) != want && ++wrong <= 3) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is "
                      << shown.pixelColor(x, y).name().toStdString();
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(MainFormTest, RingShowsAfterAKeyAndGoesWithTheMouse) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_FALSE(seam.RingShown());
  EXPECT_EQ(Screen(), MousePlayersPicture(game())) << "no ring before a key";

  QTest::keyClick(board(), Qt::Key_Right);
  EXPECT_TRUE(seam.RingShown());
  ExpectRingAround(Screen(), MousePlayersPicture(game()), {11, 10}, game().Board);
  QTest::keyClick(board(), Qt::Key_Down);
  ExpectRingAround(Screen(), MousePlayersPicture(game()), {11, 11}, game().Board);

  // A press off the grid plays nothing and still hides the ring.
  Click(5, 300);
  EXPECT_FALSE(seam.RingShown());
  EXPECT_EQ(Screen(), MousePlayersPicture(game())) << "a mouse press takes the ring away";
  QTest::keyClick(board(), Qt::Key_Return);
  ExpectRingAround(Screen(), MousePlayersPicture(game()), {11, 11}, game().Board);
  Click(CellCentre({3, 3}));
  EXPECT_EQ(game().At({3, 3}), CellPlayer);
  EXPECT_EQ(Screen(), MousePlayersPicture(game()));

  // Away from the board (the focus elsewhere) there is no ring; it comes back with the focus.
  QTest::keyClick(board(), Qt::Key_Left);
  QLineEdit elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_FALSE(seam.RingShown());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Screen() == MousePlayersPicture(game()); }, 1000));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_TRUE(seam.RingShown());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Screen() != MousePlayersPicture(game()); }, 1000));
  ExpectRingAround(Screen(), MousePlayersPicture(game()), {10, 11}, game().Board);
}

// At pixel ratio 2 the ring's bars lie exactly on the grid's bars around the cell, every
// pixel of them black before and white now, and its blue frame lies on the board just inside
// them; both close round the square.
TEST(ComposeBoard, FocusRingCoversTheGridBarsAtRatioTwo) {
  const QImage plain = ComposeBoard(BoardArray{}, 2.0);
  const Cell cell{19, 0};
  const QImage ringed = ComposeBoard(BoardArray{}, 2.0, cell);
  ASSERT_EQ(ringed.devicePixelRatio(), 2.0);
  int bars = 0, inside = 0;
  for (int y = 0; y < ringed.height(); ++y) {
    for (int x = 0; x < ringed.width(); ++x) {
      if (ringed.pixelColor(x, y) == plain.pixelColor(x, y)) continue;
      if (ringed.pixelColor(x, y) == ToQColor(FocusRingColor)) {
        ++bars;
        ASSERT_EQ(plain.pixelColor(x, y), Black) << x << "," << y << " is off the grid";
      } else {
        ++inside;
        ASSERT_EQ(ringed.pixelColor(x, y), ToQColor(FocusRingInnerColor)) << x << "," << y;
        ASSERT_EQ(plain.pixelColor(x, y), ToQColor(BoardColor)) << x << "," << y;
      }
    }
  }
  // The square (19, 0) spans window x 500-525, y 25-50: four 4 px bars 54 px long outside,
  // less the corners counted twice; then four 4 px bars 46 px long just inside them.
  EXPECT_EQ(bars, 4 * 4 * 54 - 4 * 16);
  EXPECT_EQ(inside, 4 * 4 * 46 - 4 * 16);
}

// F10 opens the first menu, as on other desktops; then the menu's own keys.
TEST_F(MainFormTest, F10OpensTheFirstMenu) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QCursor::setPos(form.geometry().bottomRight() + QPoint(100, 100));  // no item under the mouse
  QTest::keyClick(board(), Qt::Key_Return);
  ASSERT_EQ(testing::CountCells(game().Board, CellPlayer), 1);
  QTest::keyClick(board(), Qt::Key_F10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seam.N1()->isVisible(); }, 1000));
  EXPECT_EQ(seam.MainMenu()->activeAction(), seam.N1()->menuAction());
  EXPECT_EQ(seam.N1()->activeAction(), nullptr) << "opened on its title, as a click opens it";
  QTest::keyClick(seam.N1(), Qt::Key_Down);
  EXPECT_EQ(seam.N1()->activeAction(), seam.N3()) << "Down: the first item";
  QTest::keyClick(seam.N1(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seam.N2()->isVisible(); }, 1000));
  QTest::keyClick(seam.N2(), Qt::Key_Left);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seam.N1()->isVisible(); }, 1000));
  EXPECT_EQ(seam.N1()->activeAction(), seam.N3()) << "the first item is highlighted";
  QTest::keyClick(seam.N1(), Qt::Key_Down);
  EXPECT_EQ(seam.N1()->activeAction(), seam.N4());
  QTest::keyClick(seam.N1(), Qt::Key_Up);
  ExpectBoardHasTheKeysAfter([&] { QTest::keyClick(seam.N1(), Qt::Key_Return); });
  EXPECT_EQ(testing::CountCells(game().Board, CellEmpty), 400) << "人对电脑 chosen: a new game";

  QTest::keyClick(board(), Qt::Key_F10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seam.N1()->isVisible(); }, 1000));
  QTest::keyClick(seam.N1(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !seam.N1()->isVisible(); }, 1000));
}

TEST_F(MainFormTest, AboutBoxHasThreeLines) {
  const GameState before = game();
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenMessageShows([&](QMessageBox& box) {
    caption = box.windowTitle();
    text = box.text();
    icon = box.icon();
  });
  seam.N6()->trigger();
  EXPECT_EQ(caption, QStringLiteral("提示"));
  EXPECT_EQ(icon, QMessageBox::Information);
  const QStringList lines = text.split('\n');
  ASSERT_EQ(lines.size(), 3) << text.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("五子棋游戏 "));
  EXPECT_FALSE(lines[1].isEmpty());
  EXPECT_TRUE(lines[2].startsWith("e-mail:"));
  EXPECT_TRUE(lines[2].contains('@'));
  EXPECT_EQ(game().Board, before.Board);
}

TEST_F(MainFormTest, WebLinkOpensTheDirectoryAndFailsSilently) {
  testing::Put(game(), Line(3, 3, DirDown, 5), CellPlayer);
  const GameState before = game();
  seam.N7()->trigger();
  ASSERT_EQ(opened.size(), 1u);
  // The default build settings' site, its root and the directory's query.
  const QString site = QStringLiteral(GOMOKU_WEB_SITE);
  EXPECT_EQ(opened[0].toString(), site == "https://www.direra.com"
                                      ? QStringLiteral("https://www.direra.com/?a=zudade")
                                      : site + "/?a=zudade")
      << "another site was configured for this build";
  EXPECT_EQ(game().Board, before.Board);
  EXPECT_EQ(messages.Seen(), 0) << "no browser: nothing may show";
}

}  // namespace
}  // namespace gomoku
