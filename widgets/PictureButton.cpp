/*
 * Stores the shown picture so that hasPicture and picture answer from it. A non-null picture
 * resizes the button to its size, while clearing keeps the size.
 */
#include "widgets/PictureButton.h"

PictureButton::PictureButton(QWidget* parent) : ClickLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setScaledContents(false);
}

void PictureButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  setPixmap(picture);
  if (!picture.isNull()) resize(picture.size());
}

void PictureButton::clearPicture() {
  picture_ = QPixmap();
  clear();
}

bool PictureButton::hasPicture() const { return !picture_.isNull(); }
