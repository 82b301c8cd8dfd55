// The options window: edits the reminder sound and the music cutter's times, checks the times,
// stores them in the shared settings and writes options.ini.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <map>
#include <string>

#include "options/OptionsLayout.h"
#include "widgets/DesignedControls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PictureButton;

namespace options {
class ValueCheckBox;
}  // namespace options

class WindowDrag;

class frmOptions : public QDialog {
  Q_OBJECT

 public:
  // A window with every control as designed, laid out at 15 twips per pixel and not yet loaded.
  // A window of its own on the screen, transient for `owner` when one is given.
  explicit frmOptions(QWidget* owner = nullptr);
  ~frmOptions() override;

  // Creates a fresh window, loads it from the shared settings and shows it modally; returns once
  // the window has unloaded (OK after a good check, Back, or its close box). The window belongs to
  // `owner` and opens centred over it (over the screen when owner is nullptr).
  static void showModal(QWidget* owner = nullptr);

  // The controls, by their design names.
  QLabel* Label1 = nullptr;
  QComboBox* cmbSR = nullptr;
  QLabel* Label2 = nullptr;
  options::ValueCheckBox* chkMC = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtFromH = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* txtFromM = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* txtFromS = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* txtToH = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* txtToM = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* txtToS = nullptr;
  QLabel* Label10 = nullptr;
  QPushButton* Command1 = nullptr;  // "OK"
  QPushButton* Command2 = nullptr;  // "Back"
  // Below the client area, never seen: the same handlers as Command1 and Command2.
  PictureButton* imgOK = nullptr;
  PictureButton* imgBack = nullptr;

  // Picture holders.
  QPixmap imgOKLight;
  QPixmap imgBackLight;
  QPixmap imgButtonLight;
  QPixmap imgButton;
  QPixmap imgExitLight;

  // The control of that design name; nullptr for an unknown name.
  QWidget* control(const std::string& name) const;

  // The window's current layout in twips and points: the design until the window loads.
  const WindowDesign& layout() const { return layout_; }

  // Loading, each time the window is shown: rescales for the screen's twips per pixel, fills the
  // controls from the shared settings, puts the focus in cmbSR and applies the colour key.
  void Form_Load();
  void Form_Load(options::TwipsPerPixel twipsPerPixel);

  // Enables the six time boxes when chkMC is ticked, disables them otherwise.
  void chkMC_Click();
  // Checks the minute and second boxes; when they pass, stores the four settings, writes
  // options.ini and unloads the window. A failed check shows its message and keeps the window.
  void imgOK_Click();
  // Unloads the window without storing anything.
  void imgBack_Click();
  void Command1_Click() { imgOK_Click(); }
  void Command2_Click() { imgBack_Click(); }
  // The pointer over the window's own area: drags the window while the left button is held, and
  // clears the hover pictures.
  void Form_MouseMove(Qt::MouseButtons buttons, const QPoint& globalPosition);
  void imgOK_MouseMove();
  void imgBack_MouseMove();

  // True once the window has unloaded.
  bool isUnloaded() const { return unloaded_; }

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Makes the controls of the kinds the options window has alone.
  QWidget* createOwnControl(const ControlDesign& design, QWidget* parent);
  void applyLayout(options::TwipsPerPixel twipsPerPixel);
  void setTimeBoxesEnabled(bool enabled);

  WindowDesign layout_;
  ControlWidgets controls_;
  bool unloaded_ = false;
  WindowDrag* drag_ = nullptr;  // the window's child
};
