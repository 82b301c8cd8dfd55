// A plain area of the main window (the hint panel, the drop area): holds other controls, reports
// clicks and pointer moves, and, when asked to, takes dropped data with the copy action.
#pragma once

#include <QFrame>

class QMimeData;

class PictureArea : public QFrame {
  Q_OBJECT

 public:
  explicit PictureArea(QWidget* parent = nullptr);

 signals:
  void clicked();
  void mouseMoved();
  void mousePressed();
  void dragOver();
  // Something was dropped; the data lives until the slot returns.
  void dropped(const QMimeData* data);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool pressed_ = false;
};
