// Counts the times another client's grab takes the pointer away from a window and gives it back,
// as the window's own crossing events tell: a window manager's move holds the pointer while it
// runs.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

class PointerGrabs : public QAbstractNativeEventFilter {
 public:
  // Counts from here on, on this process's X connection; counts nothing without one.
  explicit PointerGrabs(WId window);
  ~PointerGrabs() override;
  PointerGrabs(const PointerGrabs&) = delete;
  PointerGrabs& operator=(const PointerGrabs&) = delete;

  int taken() const { return taken_; }
  int givenBack() const { return givenBack_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  WId window_;
  int taken_ = 0;
  int givenBack_ = 0;
};
