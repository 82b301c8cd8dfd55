// A check box with the three values 0 (clear), 1 (ticked) and 2 (greyed). A click ticks a clear
// or greyed box and clears a ticked one; greyed comes only from setValue(). A box narrower than
// its caption shows its square alone, fitted into its height.
#pragma once

#include <QCheckBox>

namespace options {

class ValueCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit ValueCheckBox(QWidget* parent = nullptr);

  // 0 clear, 1 ticked, 2 greyed.
  int value() const;
  // Shows the value; returns false and changes nothing for a value other than 0, 1 or 2.
  // A change emits stateChanged, as a click does.
  bool setValue(int value);

 protected:
  void nextCheckState() override;
  bool hitButton(const QPoint& pos) const override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace options
