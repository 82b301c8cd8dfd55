// A label of the windows: shows a caption, takes no focus, and reports the pointer's moves,
// presses and clicks.
#pragma once

#include <QLabel>
#include <QString>

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent = nullptr);

  // The caption in its design form, where "&&" stands for one "&" and a single "&" marks the
  // next character (shown underlined).
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

  // The caption as shown: "&&" becomes "&", a single "&" disappears.
  static QString shownText(const QString& caption);

 signals:
  void clicked();
  void mouseMoved();
  void mousePressed();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  bool pressed_ = false;
};
