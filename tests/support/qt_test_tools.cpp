#include "support/qt_test_tools.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "look/geometry.h"

namespace gomoku::testing {

QPoint CellCentre(Cell c) {
  const PointF centre = DiscCentre(c);
  return {static_cast<int>(centre.X), static_cast<int>(centre.Y)};
}

MessageBoxCloser::MessageBoxCloser(Expecting expecting) : expecting_(expecting) {
  qApp->installEventFilter(this);
}

MessageBoxCloser::~MessageBoxCloser() { qApp->removeEventFilter(this); }

void MessageBoxCloser::Expect(std::function<void(QMessageBox&)> look) {
  looks_.push_back(look ? std::move(look) : [](QMessageBox&) {});
}

bool MessageBoxCloser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      // The box is shown before its own event loop starts, and only that loop can end it:
      // the click waits for the loop.
      QPointer<QMessageBox> guard(box);
      QTimer::singleShot(0, this, [this, guard] {
        if (guard) Close(guard);
      });
    }
  }
  return false;
}

void MessageBoxCloser::Close(QMessageBox* box) {
  ++seen_;
  if (!looks_.empty()) {
    const auto look = std::move(looks_.front());
    looks_.pop_front();
    look(*box);
  } else if (expecting_ == Expecting::EachBox) {
    unexpected_.push_back(box->text());
  }
  QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

}  // namespace gomoku::testing
