// Builds a window's controls from its design and lays them out for the screen; both windows are
// built this way.
#pragma once

#include <QCursor>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "widgets/ControlDesign.h"

// A window's controls by their design names; timers are not among them.
using ControlWidgets = std::map<std::string, QWidget*>;

// What a window adds to the making of its controls.
struct ControlMaking {
  QCursor handCursor;  // over the controls marked hand
  // Makes the widget of a kind that the window has alone (a picture area, a list view, a progress
  // picture, a check box) as a child of parent; nullptr leaves the control out.
  std::function<QWidget*(const ControlDesign& design, QWidget* parent)> ownKind;
};

// Makes every control of the design, in its order, as a child of the window (or of its parent
// control), each named by its design name and given its texts, items, tooltip, font, text colour,
// cursor and visibility. Labels are ClickLabels showing their design captions; picture buttons are
// PictureButtons; choice lists cannot be typed into and start with nothing chosen; no push button
// is the default button. A control takes the focus only when it has a tab position and lies in the
// client area, and the focus order follows the tab positions. A move or press over a control of the
// window belongs to the control, never to the window's own surface. Timers become stopped QTimer
// children of the window with their design names and intervals.
ControlWidgets makeControls(QWidget& window, const WindowDesign& design,
                            const ControlMaking& making);

// Places and sizes the window and every control from the design, converting twips to pixels at
// the given twips per pixel, gives each control with a font its font size in points, and each list
// view its column widths. A value the design leaves empty keeps the control's own.
void applyDesign(QWidget& window, const WindowDesign& design, const ControlWidgets& controls,
                 double twipsPerPixelX, double twipsPerPixelY);

// The control of that design name; nullptr for an unknown name.
QWidget* controlNamed(const ControlWidgets& controls, const std::string& name);

// The control of that design name as a T; nullptr for an unknown name or another kind of widget.
template <typename T>
T* controlAs(const ControlWidgets& controls, const std::string& name) {
  return qobject_cast<T*>(controlNamed(controls, name));
}
