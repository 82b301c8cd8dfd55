/*
 * Turns a QLabel into a clickable picture. It tracks the pointer so it can report moves, remembers
 * a left press, and reports a click only when the release comes inside the button after that
 * press.
 */
#include "options/PictureButton.h"

#include <QMouseEvent>

#include "resources/Skin.h"

namespace options {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setCursor(skin::handCursor());
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Mouse events on the button are not passed on to the parent widget.
  setAttribute(Qt::WA_NoMousePropagation);
}

void PictureButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  setPixmap(picture);
}

void PictureButton::clearPicture() {
  picture_ = QPixmap();
  clear();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit mouseMoved();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  // A release outside the button's rectangle ends the press without a click.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace options
