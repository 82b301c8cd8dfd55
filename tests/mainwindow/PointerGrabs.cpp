/*
 * Counts, for one window, the leave events caused by a grab as the pointer taken and the enter
 * events caused by an ungrab as it given back. Counting runs from construction to destruction.
 */
#include "PointerGrabs.h"

#include <xcb/xcb.h>
#include <QCoreApplication>

PointerGrabs::PointerGrabs(WId window) : window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

PointerGrabs::~PointerGrabs() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool PointerGrabs::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The 0x7f mask clears the high bit that X sets on sent events.
  const uint8_t type = event->response_type & 0x7f;
  if (type != XCB_LEAVE_NOTIFY && type != XCB_ENTER_NOTIFY) return false;
  // Enter and leave events share one layout.
  const auto* crossing = static_cast<const xcb_enter_notify_event_t*>(message);
  if (crossing->event != xcb_window_t(window_)) return false;
  if (type == XCB_LEAVE_NOTIFY && crossing->mode == XCB_NOTIFY_MODE_GRAB) ++taken_;
  if (type == XCB_ENTER_NOTIFY && crossing->mode == XCB_NOTIFY_MODE_UNGRAB) ++givenBack_;
  // Returning false lets Qt handle every event as usual.
  return false;
}
