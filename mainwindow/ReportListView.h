// The list view of the queue in report view: one row per file with its columns, no sorting, and
// dropped data taken with the copy action.
#pragma once

#include <QTreeWidget>

class QMimeData;

class ReportListView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ReportListView(QWidget* parent = nullptr);

  // While held, the list neither lays out nor draws its rows, however often messages are
  // processed; letting go does both once. For long loops that change one row at a time: a layout
  // walks every row, so one per change would make the loop's cost grow with the square of its rows.
  void holdLayout(bool hold);
  bool layoutHeld() const { return layoutHeld_; }

  void doItemsLayout() override;

 signals:
  // Something was dropped on the list; the data lives until the slot returns.
  void dropped(const QMimeData* data);

 protected:
  // Drops on the list's own parts around its rows (the column header, the scroll bars) count as
  // drops on the list: the scroll area would refuse them.
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool layoutHeld_ = false;
  bool wasDrawing_ = true;
};
