// A picture that acts as a button: it shows no picture of its own (the skin behind it carries its
// face) until it is given one, such as its hover look, and takes no focus.
#pragma once

#include <QPixmap>

#include "widgets/ClickLabel.h"

class PictureButton : public ClickLabel {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent = nullptr);

  // Shows the picture unscaled from the top-left corner; the button takes the picture's size.
  void setPicture(const QPixmap& picture);
  // Shows no picture again, so that the skin behind the button shows; the size stays.
  void clearPicture();
  bool hasPicture() const;
  const QPixmap& picture() const { return picture_; }

 private:
  QPixmap picture_;
};
