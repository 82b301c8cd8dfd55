/*
 * Maps a QCheckBox's three check states to the values 0, 1 and 2, and changes how the box clicks
 * and paints. A click only switches between ticked and clear, the whole widget counts as the hit
 * area, and a box too narrow for its caption paints the square alone.
 */
#include "options/ValueCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace options {

ValueCheckBox::ValueCheckBox(QWidget* parent) : QCheckBox(parent) {}

int ValueCheckBox::value() const {
  switch (checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

bool ValueCheckBox::setValue(int value) {
  switch (value) {
    case 0:
      setCheckState(Qt::Unchecked);
      return true;
    case 1:
      setCheckState(Qt::Checked);
      return true;
    case 2:
      setCheckState(Qt::PartiallyChecked);
      return true;
    default:
      return false;
  }
}

void ValueCheckBox::nextCheckState() {
  // Overriding this means a click never produces PartiallyChecked; a greyed box becomes ticked.
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Any point in the widget's rectangle counts as a hit, even where no caption is drawn.
bool ValueCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void ValueCheckBox::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  if (sizeHint().width() <= width()) {
    QCheckBox::paintEvent(event);  // wide enough for its caption: the usual look
    return;
  }
  // Only the square: as large as the style draws it, but never taller than the box.
  const int designed = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
  const int side = std::min({designed, width(), height()});
  // The square is placed at the left and centred vertically. For example, a style size of 13 with
  // width 15 and height 19 gives side 13 at top 3.
  option.rect = QRect(0, (height() - side) / 2, side, side);
  QStylePainter painter(this);
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The focus frame is grown by one pixel on each side, then clipped to the widget.
    focus.rect = option.rect.adjusted(-1, -1, 1, 1) & rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace options
