#include "widgets/WindowDrag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget& window, MoveHandler moved)
    : QObject(&window), window_(window), moved_(std::move(moved)) {
  window_.setMouseTracking(true);  // moves are reported without a button held too
  window_.installEventFilter(this);
}

bool WindowDrag::askSystemMove() {
  QWindow* handle = window_.windowHandle();
  return handle && handle->startSystemMove();
}

bool WindowDrag::drag(Qt::MouseButtons buttons, const QPoint& globalPosition) {
  if (press_ == Press::None) return false;
  if (!(buttons & Qt::LeftButton)) {  // released where no event reached us
    press_ = Press::None;
    return false;
  }
  // The first move of a press asks; the system's move then carries the window by itself.
  if (press_ == Press::Down) press_ = askSystemMove() ? Press::SystemMoving : Press::SelfMoving;
  if (press_ == Press::SelfMoving) window_.move(globalPosition - grip_);
  return true;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {  // the second press of a double click comes as this
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        press_ = Press::Down;
        grip_ = mouse->globalPosition().toPoint() - window_.pos();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) press_ = Press::None;
      break;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (moved_) moved_(mouse->buttons(), mouse->globalPosition().toPoint());
      break;
    }
    default:
      break;
  }
  return false;
}
