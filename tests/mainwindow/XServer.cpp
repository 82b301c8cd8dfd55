/*
 * Asks the X server directly, through the xcb connection Qt already holds, for a round trip, a
 * window's place on the screen and whether it is viewable. Each function first fetches that
 * connection and gives its fallback when the application does not run on X; each xcb reply is
 * freed with std::free once read.
 */
#include "XServer.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>

namespace {

xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

namespace xserver {

void sync() {
  xcb_connection_t* c = connection();
  if (!c) return;
  // A request with a reply: the server answers it only after all earlier ones.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

QPoint topLeft(WId window) {
  xcb_connection_t* c = connection();
  if (!c) return QPoint(-1, -1);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window)), nullptr);
  // A null reply means the server answered with an error.
  if (!geometry) return QPoint(-1, -1);
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  // Translating the window's own origin (0, 0) into the root window's coordinates gives its corner
  // on the screen, whatever windows hold it.
  xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, xcb_window_t(window), root, 0, 0), nullptr);
  if (!place) return QPoint(-1, -1);
  const QPoint corner(place->dst_x, place->dst_y);
  std::free(place);
  return corner;
}

bool viewable(WId window) {
  xcb_connection_t* c = connection();
  if (!c) return false;
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr);
  if (!attributes) return false;
  const bool shown = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(attributes);
  return shown;
}

}  // namespace xserver
