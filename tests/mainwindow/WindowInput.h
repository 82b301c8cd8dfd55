// Records the pointer and drag events that reach this process's windows, with the point of the
// screen where each happened: a test waits for the event its next step needs.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <vector>

class QWidget;
class QWindow;

class WindowInput : public QObject {
 public:
  // Records from here on.
  WindowInput();
  ~WindowInput() override;

  // Forgets what was recorded.
  void clear() { arrivals_.clear(); }

  // The presses of the left button that reached the widget's window.
  int presses(const QWidget& window) const;
  // The releases of the left button that reached the widget's window.
  int releases(const QWidget& window) const;
  // Whether a move with no button held reached one of this process's windows at the point.
  bool bareMoveAt(QPoint global) const;
  // Whether the drag of another program told one of this process's windows of its place at the
  // point (the window then answers whether it would take a drop there).
  bool dragAt(QPoint global) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Arrival {
    const QWindow* window;
    QEvent::Type type;
    QPoint global;
    Qt::MouseButtons buttons;
    Qt::MouseButton button;
  };
  int count(const QWidget& window, QEvent::Type type) const;

  std::vector<Arrival> arrivals_;
};
