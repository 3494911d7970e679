#include "qt/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "look/geometry.h"
#include "qt/board_accessible.h"
#include "qt/main_form.h"

namespace gomoku {

namespace {

KeyName NameOf(int key) {
  switch (key) {
    case Qt::Key_Left: return KeyName::Left;
    case Qt::Key_Right: return KeyName::Right;
    case Qt::Key_Up: return KeyName::Up;
    case Qt::Key_Down: return KeyName::Down;
    case Qt::Key_Home: return KeyName::Home;
    case Qt::Key_End: return KeyName::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyName::Enter;
    case Qt::Key_Space: return KeyName::Space;
    case Qt::Key_Backspace: return KeyName::Backspace;
    case Qt::Key_Escape: return KeyName::Escape;
    default: return KeyName::Other;
  }
}

}  // namespace

KeyEvent NeutralKey(const QKeyEvent& event) {
  KeyEvent key;
  const int code = event.key();
  key.Name = NameOf(code);
  // Qt names a letter key by its capital (Key_A is 'A') whether Shift is down or not.
  if (code < 0x80) TypedCharacter(key, static_cast<char>(code));
  // The keypad flag only says where the key is: it is no modifier.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.Ctrl = modifiers.testFlag(Qt::ControlModifier);
  key.Shift = modifiers.testFlag(Qt::ShiftModifier);
  key.Alt = modifiers.testFlag(Qt::AltModifier);
  key.Meta = modifiers.testFlag(Qt::MetaModifier);
  key.Repeat = event.isAutoRepeat();
  key.TimeMs = static_cast<double>(event.timestamp());
  return key;
}

BoardView::BoardView(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setFixedSize(PicturePixels, PicturePixels);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

std::string BoardView::CellLabel(Cell c) const { return form_.flow_.CellLabel(c); }

std::optional<Cell> BoardView::FocusedCell() const { return form_.flow_.FocusedCell(); }

void BoardView::CellsRenamed(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) SendCellRenamed(*this, c);
}

void BoardView::CursorMoved(Cell to) { SendCellFocused(*this, to); }

void BoardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  form_.FormPaint(painter);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  form_.flow_.PointerDown();
  // Qt hands over the position in window pixels already: its device scale is 1 here.
  const QPointF at = event->position();
  form_.FormMouseDown(ToWindowPixel(at.x(), 1.0), ToWindowPixel(at.y(), 1.0));
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  if (!form_.flow_.KeyDown(NeutralKey(*event))) QWidget::keyPressEvent(event);
}

void BoardView::ActivateCell(Cell c) {
  QTimer::singleShot(0, this, [this, c] { form_.flow_.ActivateCell(c); });
}

void BoardView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  const Qt::FocusReason why = event->reason();
  // Orca speaks the cell focused just after (below): a line of the flow's would double it.
  form_.flow_.BoardFocus(
      true,
      why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason,
      GameFlow::FocusSpeech::ScreenReaderSaysCell);
  // Qt tells screen readers of the board's own focus after this handler: the cell's focus
  // must come after that, or the board's would cover it.
  QTimer::singleShot(0, this, [this] {
    if (const std::optional<Cell> c = FocusedCell()) SendCellFocused(*this, *c);
  });
}

void BoardView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  form_.flow_.BoardFocus(false);
}

AnnouncementView::AnnouncementView(QWidget* parent) : QWidget(parent) {
  setFixedSize(0, 0);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

StatusView::StatusView(QWidget* parent) : QWidget(parent) {
  setFixedSize(0, 0);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void AnnouncementView::Say(const QString& text) {
  text_ = text;
  SendAnnouncement(*this);
}

}  // namespace gomoku
