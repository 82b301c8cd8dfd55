// What the X server itself has, asked on this process's own connection: Qt learns of a window
// manager's doings late or not at all.
#pragma once

#include <QPoint>
#include <QWindow>

namespace xserver {

// Waits until the X server has carried out every request this process has sent so far (a mask,
// a move, a raise, an answer to another program). Does nothing without an X connection.
void sync();

// Where the X server has the window's top-left corner on the screen; (-1, -1) when it cannot say.
QPoint topLeft(WId window);

// Whether the X server shows the window: it and every window that holds it are mapped. False when
// it cannot say.
bool viewable(WId window);

}  // namespace xserver
