#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "game/board.h"

class QMessageBox;

// What the window's tests and benchmarks share on top of Qt: where to click for a cell, and
// closing message boxes as a user would. No test framework in here.
namespace gomoku::testing {

// The pixel a test clicks for cell c on the board picture: its square's middle, on the
// pixel grid.
QPoint CellCentre(Cell c);

// Closes every message box that shows while it lives, by a click on its OK button, as a user
// would. A test says with Expect that a box comes next, and may look at it before it closes;
// a box that nobody expected is closed as well and its text kept in Unexpected(), so a wrong
// message fails the test at once instead of leaving it waiting for a click until CTest's
// time limit. With Expecting::AnyBox every box is welcome.
class MessageBoxCloser final : public QObject {
 public:
  enum class Expecting { EachBox, AnyBox };
  explicit MessageBoxCloser(Expecting expecting = Expecting::EachBox);
  ~MessageBoxCloser() override;

  void Expect(std::function<void(QMessageBox&)> look = {});

  // Boxes closed; boxes expected and not yet shown; the texts of boxes nobody expected.
  int Seen() const { return seen_; }
  int Pending() const { return static_cast<int>(looks_.size()); }
  const QStringList& Unexpected() const { return unexpected_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close(QMessageBox* box);

  Expecting expecting_;
  std::deque<std::function<void(QMessageBox&)>> looks_;
  QStringList unexpected_;
  int seen_ = 0;
};

}  // namespace gomoku::testing
