#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "flow/game_flow.h"

namespace gomoku {

class TMainForm;

// The window's client area: the board picture, exactly 550 x 550, and the one keyboard stop.
// It reports keys, presses and its focus to the flow, which decides what they do.
class BoardView final : public QWidget {
 public:
  BoardView(TMainForm& form, QWidget* parent);

  // What the screen reader's view of the board reads.
  std::string CellLabel(Cell c) const;
  std::optional<Cell> FocusedCell() const;

  // A screen reader activated cell c: the flow has it once the screen reader's call has
  // returned, since the move may open a modal box.
  void ActivateCell(Cell c);
  // These cells' names changed.
  void CellsRenamed(const std::vector<Cell>& cells);
  void CursorMoved(Cell to);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TMainForm& form_;
};

// Where announcements go: a screen reader hears each one, and nothing shows on screen (the
// object has no size and takes no input).
class AnnouncementView final : public QWidget {
 public:
  explicit AnnouncementView(QWidget* parent);
  const QString& Text() const { return text_; }
  void Say(const QString& text);

 private:
  QString text_;
};

// The announcement's holder, as screen readers see it the window's status bar; it shows
// nothing either.
class StatusView final : public QWidget {
 public:
  explicit StatusView(QWidget* parent);
};

// Lets screen readers see the board as a grid of named cells and hear the announcements.
// Call once the QApplication exists, before the window is built.
void InstallBoardAccessibility();

}  // namespace gomoku
