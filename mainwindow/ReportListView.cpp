/*
 * Sets the tree widget up as a flat, unsorted, read-only list of whole rows that takes drops, and
 * lets holdLayout defer its item layout. While the list is held, doItemsLayout only schedules the
 * delayed layout again and drawing stays off until the hold ends. Drag events are handled in
 * event() as well as in the usual handlers, always with the copy action.
 */
#include "mainwindow/ReportListView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>

ReportListView::ReportListView(QWidget* parent) : QTreeWidget(parent) {
  // The skin draws the list's border, so that the two columns fill the list's whole width.
  setFrameShape(QFrame::NoFrame);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);
  setAcceptDrops(true);
  // The rows are drawn in the viewport, and drops over them arrive there, so the viewport must
  // take drops as well as the list.
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
}

void ReportListView::holdLayout(bool hold) {
  // A second hold does nothing, so wasDrawing_ keeps the drawing state from before the first hold.
  if (hold == layoutHeld_) return;
  layoutHeld_ = hold;
  if (hold) {
    wasDrawing_ = updatesEnabled();
    setUpdatesEnabled(false);
  } else {
    // The owed layout runs before drawing comes back, so the first paint after the hold shows rows
    // that are already laid out.
    executeDelayedItemsLayout();
    setUpdatesEnabled(wasDrawing_);
  }
}

void ReportListView::doItemsLayout() {
  if (layoutHeld_) {
    scheduleDelayedItemsLayout();  // still owed: done when the hold ends
    return;
  }
  QTreeWidget::doItemsLayout();
}

bool ReportListView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
      dragEnterEvent(static_cast<QDragEnterEvent*>(event));
      return true;
    case QEvent::DragMove:
      dragMoveEvent(static_cast<QDragMoveEvent*>(event));
      return true;
    case QEvent::Drop:
      dropEvent(static_cast<QDropEvent*>(event));
      return true;
    default:
      return QTreeWidget::event(event);
  }
}

void ReportListView::dragEnterEvent(QDragEnterEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void ReportListView::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void ReportListView::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit dropped(event->mimeData());
}
