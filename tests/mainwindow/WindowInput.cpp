/*
 * Keeps a log of the mouse presses, releases and moves and the drag enters and moves that the
 * application hands to any QWindow, each with its window, type, screen point and buttons. The log
 * fills only while an instance lives, since the constructor puts it in front of every event and
 * the destructor takes it out; clear() empties it. The queries only search the log.
 */
#include "WindowInput.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Filtering on the application object puts this filter in front of every object's events, widgets
// included; eventFilter keeps only those aimed at a QWindow.
WindowInput::WindowInput() { QCoreApplication::instance()->installEventFilter(this); }

WindowInput::~WindowInput() { QCoreApplication::instance()->removeEventFilter(this); }

// A widget that has no native window yet gives a null handle and counts 0, since every logged
// entry holds a non-null window. Only the left button counts.
int WindowInput::count(const QWidget& window, QEvent::Type type) const {
  const QWindow* handle = window.windowHandle();
  return int(std::count_if(arrivals_.begin(), arrivals_.end(), [&](const Arrival& a) {
    return a.window == handle && a.type == type && a.button == Qt::LeftButton;
  }));
}

int WindowInput::presses(const QWidget& window) const {
  return count(window, QEvent::MouseButtonPress);
}

int WindowInput::releases(const QWidget& window) const {
  return count(window, QEvent::MouseButtonRelease);
}

bool WindowInput::bareMoveAt(QPoint global) const {
  return std::any_of(arrivals_.begin(), arrivals_.end(), [&](const Arrival& a) {
    // For a move, button() is NoButton and buttons() tells what is held, so NoButton here means
    // nothing was held.
    return a.type == QEvent::MouseMove && a.buttons == Qt::NoButton && a.global == global;
  });
}

bool WindowInput::dragAt(QPoint global) const {
  return std::any_of(arrivals_.begin(), arrivals_.end(), [&](const Arrival& a) {
    return (a.type == QEvent::DragEnter || a.type == QEvent::DragMove) && a.global == global;
  });
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
  // The window system's events reach a window first, then its widgets: the window's copy is
  // taken once, whatever lies under the pointer.
  auto* window = qobject_cast<QWindow*>(watched);
  if (!window) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // For a press or release, button() is the one that changed and buttons() the state after it.
      arrivals_.push_back({window, event->type(), mouse->globalPosition().toPoint(),
                           mouse->buttons(), mouse->button()});
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      const auto* drag = static_cast<QDropEvent*>(event);
      // A drop event's position is local to the window, so it is mapped to the screen to compare
      // with the screen points the tests pass.
      arrivals_.push_back({window, event->type(), window->mapToGlobal(drag->position().toPoint()),
                           drag->buttons(), Qt::NoButton});
      break;
    }
    default:
      break;
  }
  // Never consumes the event, so the log changes nothing that the window receives.
  return false;
}
