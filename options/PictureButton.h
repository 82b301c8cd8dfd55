// A picture button of the options window: shows no picture until given one (its hover look),
// takes no focus, shows a hand over it, and reports the pointer's moves and clicks.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace options {

class PictureButton : public QLabel {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent = nullptr);

  // Shows the picture unscaled from the top-left corner.
  void setPicture(const QPixmap& picture);
  // Shows no picture again.
  void clearPicture();
  bool hasPicture() const { return !picture_.isNull(); }
  const QPixmap& picture() const { return picture_; }

 signals:
  void clicked();
  void mouseMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  bool pressed_ = false;
};

}  // namespace options
