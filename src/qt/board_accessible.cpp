#include "qt/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "flow/board_access.h"
#include "look/texts.h"
#include "qt/board_view.h"
#include "qt/qt_look.h"

namespace gomoku {

namespace {

class BoardAccessible;

// One square of the board. It has no object of its own: it lives in Qt's registry as long as
// the board's interface does and reads everything from the board.
class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
 public:
  CellAccessible(BoardView* board, Cell c) : board_(board), cell_(c) {}

  bool isValid() const override { return !board_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(board_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !board_) return {};
    return ToQString(board_->CellLabel(cell_));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!board_) return {};
    // Qt's accessible geometry is in window pixels: scale 1.
    const DeviceRect square = CellRect(cell_, 1.0);
    const QPoint corner = board_->mapToGlobal(QPoint(square.Left, square.Top));
    return {corner, QSize(square.Right - square.Left, square.Bottom - square.Top)};
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.focused = board_ && board_->FocusedCell() == cell_;
    s.invisible = !board_ || !board_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleActionInterface: a cell's one action plays it.
  QStringList actionNames() const override { return {pressAction()}; }
  QString localizedActionName(const QString& name) const override {
    return name == pressAction() ? ToQString(texts::PlayActionName) : QString();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && board_) board_->ActivateCell(cell_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return cell_.X; }
  int rowIndex() const override { return cell_.Y; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  Cell Where() const { return cell_; }

 private:
  QPointer<BoardView> board_;
  Cell cell_;
};

// The board named "棋盘": 400 cells with the table interface's 20 rows and 20 columns; the
// cursor's cell is its focused child.
class BoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // A panel, not a table: Orca reads a table's whole row whenever its focused cell's row
  // changes, and a panel's cells one at a time, their row and column still known.
  explicit BoardAccessible(BoardView* board) : QAccessibleWidget(board, QAccessible::Grouping) {}
  ~BoardAccessible() override {
    for (QAccessible::Id id : cells_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? ToQString(texts::BoardName) : QString();
  }
  int childCount() const override { return CellCount; }
  QAccessibleInterface* child(int index) const override {
    if (!IsCellIndex(index)) return nullptr;
    QAccessible::Id& id = cells_[static_cast<std::size_t>(index)];
    if (id == 0) {
      id =
          QAccessible::registerAccessibleInterface(new CellAccessible(Board(), CellAtIndex(index)));
    }
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only cells are children, and only the board makes cells.
    if (child == nullptr || child->role() != QAccessible::Cell) return -1;
    const auto* cell = static_cast<const CellAccessible*>(child);
    return cell->parent() == this ? ChildIndex(cell->Where()) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = Board()->mapFromGlobal(QPoint(x, y));
    const std::optional<Cell> c = CellAtPoint(at.x(), at.y(), 1.0);
    return c ? CellInterface(*c) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const std::optional<Cell> c = Board()->FocusedCell();
    return c ? CellInterface(*c) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // QAccessibleTableInterface: a fixed grid with nothing to select.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const Cell c{column, row};
    return OnBoard(c) ? CellInterface(c) : nullptr;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return BoardSize; }
  int rowCount() const override { return BoardSize; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  QAccessibleInterface* CellInterface(Cell c) const { return child(ChildIndex(c)); }

 private:
  BoardView* Board() const { return static_cast<BoardView*>(widget()); }

  mutable std::array<QAccessible::Id, CellCount> cells_{};
};

// Announcements as a notification, which Orca speaks whenever it is shown again; it ignores
// name changes of table cells.
class AnnouncementAccessible final : public QAccessibleWidget {
 public:
  explicit AnnouncementAccessible(AnnouncementView* view)
      : QAccessibleWidget(view, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    const bool said = t == QAccessible::Name || t == QAccessible::Description;
    return said ? static_cast<AnnouncementView*>(widget())->Text() : QString();
  }
};

// Holds the announcement: Orca speaks a notification in a status bar without the word
// "notification" before it.
class StatusAccessible final : public QAccessibleWidget {
 public:
  explicit StatusAccessible(StatusView* view) : QAccessibleWidget(view, QAccessible::StatusBar) {}
};

// Qt asks while the widget is still a plain QWidget only if something queries its interface
// during construction; nothing in the window does, so the cast sees the finished widget.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget")) return nullptr;
  if (auto* board = dynamic_cast<BoardView*>(object)) return new BoardAccessible(board);
  if (auto* view = dynamic_cast<AnnouncementView*>(object)) {
    return new AnnouncementAccessible(view);
  }
  if (auto* view = dynamic_cast<StatusView*>(object)) return new StatusAccessible(view);
  return nullptr;
}

BoardAccessible* InterfaceOf(BoardView& board) {
  return static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
}

}  // namespace

void InstallBoardAccessibility() { QAccessible::installFactory(MakeInterface); }

void SendCellRenamed(BoardView& board, Cell c) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(InterfaceOf(board)->CellInterface(c), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void SendCellFocused(BoardView& board, Cell c) {
  if (!QAccessible::isActive() || board.FocusedCell() != c) return;
  QAccessibleEvent event(InterfaceOf(board)->CellInterface(c), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void SendAnnouncement(AnnouncementView& view) {
  if (!QAccessible::isActive()) return;
  // Orca speaks a notification when it is shown (AT-SPI's "showing" state); Qt 6.4 has no
  // event of its own for an announcement.
  for (QAccessible::Event type :
       {QAccessible::NameChanged, QAccessible::DescriptionChanged, QAccessible::ObjectShow}) {
    QAccessibleEvent event(&view, type);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace gomoku
