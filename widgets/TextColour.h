// The text colour of a control, kept apart from its disabled look.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Gives the widget's text the colour while it is enabled (active or inactive window); a disabled
// widget keeps the style's disabled text colour, so that it looks disabled.
inline void setEnabledTextColour(QWidget* widget, const QColor& colour) {
  QPalette p = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    p.setColor(group, QPalette::WindowText, colour);
  widget->setPalette(p);
}
