#include "qt/board_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "look/geometry.h"
#include "qt/board_accessible.h"
#include "qt/main_form.h"

namespace gomoku {

std::optional<BoardKey> BoardKeyFor(const QKeyEvent& event) {
  // The keypad's arrows, Home, End and Enter carry the keypad flag and count as the others.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = modifiers == Qt::ControlModifier;
  if (modifiers != Qt::NoModifier && !ctrl) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Home: return ctrl ? BoardKey::FirstCell : BoardKey::RowStart;
    case Qt::Key_End: return ctrl ? BoardKey::LastCell : BoardKey::RowEnd;
    default: break;
  }
  if (ctrl) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left: return BoardKey::Left;
    case Qt::Key_Right: return BoardKey::Right;
    case Qt::Key_Up: return BoardKey::Up;
    case Qt::Key_Down: return BoardKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: return BoardKey::Play;
    default: return std::nullopt;
  }
}

BoardView::BoardView(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setFixedSize(PicturePixels, PicturePixels);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

std::string BoardView::CellLabel(Cell c) const { return form_.flow_.CellLabel(c); }

Cell BoardView::Cursor() const { return form_.flow_.Cursor(); }

void BoardView::CellsRenamed(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) SendCellRenamed(*this, c);
}

void BoardView::CursorMoved(Cell to) {
  if (RingShown()) repaint();
  SendCellFocused(*this, to);
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  form_.FormPaint(painter);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (keyed_) {
    keyed_ = false;
    repaint();
  }
  // Qt hands over the position in window pixels already: its device scale is 1 here.
  const QPointF at = event->position();
  form_.FormMouseDown(ToWindowPixel(at.x(), 1.0), ToWindowPixel(at.y(), 1.0));
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  const std::optional<BoardKey> key = BoardKeyFor(*event);
  if (!key) return QWidget::keyPressEvent(event);
  if (!keyed_) {
    keyed_ = true;
    repaint();
  }
  form_.flow_.BoardKeyDown(*key);
}

void BoardView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  // Qt tells screen readers of the board's own focus after this handler: the cell's focus
  // must come after that, or the board's would cover it.
  QTimer::singleShot(0, this, [this] { SendCellFocused(*this, Cursor()); });
}

void BoardView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

AnnouncementView::AnnouncementView(QWidget* parent) : QWidget(parent) {
  setFixedSize(0, 0);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void AnnouncementView::Say(const QString& text) {
  text_ = text;
  SendAnnouncement(*this);
}

}  // namespace gomoku
