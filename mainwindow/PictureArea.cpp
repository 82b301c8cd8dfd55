/*
 * Turns the frame's mouse and drag events into the area's signals. Moves and presses are reported
 * as they come, a click only when a left press ends in a release inside the area, and any drag is
 * taken with the copy action.
 */
#include "mainwindow/PictureArea.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>

PictureArea::PictureArea(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  // Moves are reported even when no button is held.
  setMouseTracking(true);
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved();
  QFrame::mouseMoveEvent(event);
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  emit mousePressed();
  QFrame::mousePressEvent(event);
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event) {
  // A release clears pressed_ whatever its button, so a right release between a left press and its
  // release cancels the click.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QFrame::mouseReleaseEvent(event);
  if (click) emit clicked();
}

void PictureArea::dragEnterEvent(QDragEnterEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void PictureArea::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit dragOver();
}

void PictureArea::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit dropped(event->mimeData());
}
