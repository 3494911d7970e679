/*
 * Hands Qt's paint, mouse, key and focus events to the form and its flow, and sends screen readers
 * the renamed cells, cursor moves and announcements that come back. The board view keeps no game
 * state: labels and the focused cell are asked of the flow each time. Steps that must wait for the
 * current call to return run from a zero timer tied to the view, so they lapse if it is destroyed
 * first.
 */
#include "qt/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "look/geometry.h"
#include "qt/board_accessible.h"
#include "qt/keys.h"
#include "qt/main_form.h"

namespace gomoku {

BoardView::BoardView(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setFixedSize(PicturePixels, PicturePixels);
  // Qt does not clear the background first, so FormPaint has to cover the whole widget.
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
  const QPointF at = event->position();
  // The button is not checked: a right click is a press too.
  form_.FormMouseDown(at.x(), at.y());
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  // A key the flow declines goes to QWidget, which leaves it for the parent.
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
    // Asked when the timer fires, so a cursor moved meanwhile is the one sent.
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
  // Stored first: SendAnnouncement gets only the view, so Text() must already be new.
  text_ = text;
  SendAnnouncement(*this);
}

}  // namespace gomoku
