/*
 * Turns a design caption into the label's plain text with its ampersand markers removed, keeps the
 * caption as given, and emits clicked only for a left press followed by a left release inside the
 * label; moves and presses are reported on their own.
 */
#include "widgets/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // moves are reported without a button held
  setTextFormat(Qt::PlainText);
}

QString ClickLabel::shownText(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // For example, "A&&B &Go" shows as "A&B Go", and a lone "&" at the end is dropped.
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        shown += u'&';
        ++i;
      }
      continue;
    }
    shown += caption[i];
  }
  return shown;
}

void ClickLabel::setCaption(const QString& caption) {
  caption_ = caption;
  setText(shownText(caption));
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved();
  QLabel::mouseMoveEvent(event);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  emit mousePressed();
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}
