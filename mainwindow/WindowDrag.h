// Drags a window without a title bar by its own surface, and reports the pointer's moves over that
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
  // system to move the window with the pointer; where the system refuses, moves the window itself
  // so that the pointer keeps its place on it. Otherwise does nothing. Returns false when nothing
  // was moved or asked.
  bool drag(Qt::MouseButtons buttons, const QPoint& globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  MoveHandler moved_;
  bool leftDown_ = false;  // the left button went down on the surface and is not up yet
  QPoint grip_;            // the pointer's place on the window when the left button went down
};
