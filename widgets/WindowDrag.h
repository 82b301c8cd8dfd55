// Drags a window by its own surface, as by a title bar, and reports the pointer's moves over that
// surface (not over its controls).
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

class WindowDrag : public QObject {
  Q_OBJECT

 public:
  // Called with the buttons held and the pointer's screen position on every pointer move over the
  // window's own surface.
  using MoveHandler = std::function<void(Qt::MouseButtons buttons, const QPoint& globalPosition)>;

  // Watches the window's own mouse events; becomes the window's child.
  WindowDrag(QWidget& window, MoveHandler moved);

  // While the left button is held since it went down on the window's surface: asks the window
  // system, once per press, to move the window with the pointer; where the system refuses, moves
  // the window itself so that the pointer keeps its place on it, until the button goes up.
  // Otherwise does nothing. Returns false when nothing was moved or asked.
  bool drag(Qt::MouseButtons buttons, const QPoint& globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Asks the window system to move the window with the pointer until the button goes up; returns
  // false where it offers no such move (an X server without a window manager).
  virtual bool askSystemMove();

 private:
  // What the press under way has done so far. A second request for one press would outlive it:
  // X11 takes requests asynchronously, so a queued one starts after the release and the window
  // follows the bare pointer; a stale move event after the release would do the same.
  enum class Press { None, Down, SystemMoving, SelfMoving };

  QWidget& window_;
  MoveHandler moved_;
  Press press_ = Press::None;
  QPoint grip_;  // the pointer's place on the window when the left button went down
};
