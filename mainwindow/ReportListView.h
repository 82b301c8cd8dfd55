// The list view of the queue in report view: one row per file with its columns, no sorting, and
// dropped data taken with the copy action.
#pragma once

#include <QTreeWidget>

class QMimeData;

class ReportListView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ReportListView(QWidget* parent = nullptr);

 signals:
  // Something was dropped on the list; the data lives until the slot returns.
  void dropped(const QMimeData* data);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
