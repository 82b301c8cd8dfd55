#include "options/frmOptions.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "options/CutTime.h"
#include "options/OptionsPictures.h"
#include "options/ValueCheckBox.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "resources/Skin.h"
#include "shared/LeadingNumber.h"
#include "shared/OptionsFile.h"
#include "shared/SharedSettings.h"
#include "widgets/ColourKey.h"
#include "widgets/DesignFont.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowDrag.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

double numberOf(const QLineEdit* box) { return shared::LeadingNumber(box->text().toStdString()); }

void fillTimeBoxes(QLineEdit* hours, QLineEdit* minutes, QLineEdit* seconds, int32_t total) {
  const auto texts = options::timeTexts(total);
  hours->setText(qs(texts[0]));
  minutes->setText(qs(texts[1]));
  seconds->setText(qs(texts[2]));
}

}  // namespace

frmOptions::frmOptions(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      layout_(options::designLayout()) {
  setObjectName("frmOptions");
  setWindowTitle("Options");
  setWindowIcon(QIcon(QPixmap::fromImage(options::windowIcon())));
  setFont(designFont(layout_.fontSize));
  setSizeGripEnabled(false);
  drag_ = new WindowDrag(*this, [this](Qt::MouseButtons buttons, const QPoint& globalPosition) {
    Form_MouseMove(buttons, globalPosition);
  });

  controls_ = makeControls(*this, layout_,
                           {skin::handCursor(), [this](const ControlDesign& c, QWidget* parent) {
                              return createOwnControl(c, parent);
                            }});

  Label1 = controlAs<QLabel>(controls_, "Label1");
  cmbSR = controlAs<QComboBox>(controls_, "cmbSR");
  Label2 = controlAs<QLabel>(controls_, "Label2");
  chkMC = controlAs<options::ValueCheckBox>(controls_, "chkMC");
  Label3 = controlAs<QLabel>(controls_, "Label3");
  txtFromH = controlAs<QLineEdit>(controls_, "txtFromH");
  Label4 = controlAs<QLabel>(controls_, "Label4");
  txtFromM = controlAs<QLineEdit>(controls_, "txtFromM");
  Label5 = controlAs<QLabel>(controls_, "Label5");
  txtFromS = controlAs<QLineEdit>(controls_, "txtFromS");
  Label6 = controlAs<QLabel>(controls_, "Label6");
  Label7 = controlAs<QLabel>(controls_, "Label7");
  txtToH = controlAs<QLineEdit>(controls_, "txtToH");
  Label8 = controlAs<QLabel>(controls_, "Label8");
  txtToM = controlAs<QLineEdit>(controls_, "txtToM");
  Label9 = controlAs<QLabel>(controls_, "Label9");
  txtToS = controlAs<QLineEdit>(controls_, "txtToS");
  Label10 = controlAs<QLabel>(controls_, "Label10");
  Command1 = controlAs<QPushButton>(controls_, "Command1");
  Command2 = controlAs<QPushButton>(controls_, "Command2");
  imgOK = controlAs<PictureButton>(controls_, "imgOK");
  imgBack = controlAs<PictureButton>(controls_, "imgBack");

  imgOKLight = QPixmap::fromImage(options::holderPicture("imgOKLight"));
  imgBackLight = QPixmap::fromImage(options::holderPicture("imgBackLight"));
  imgButtonLight = QPixmap::fromImage(options::holderPicture("imgButtonLight"));
  imgButton = QPixmap::fromImage(options::holderPicture("imgButton"));
  imgExitLight = QPixmap::fromImage(options::holderPicture("imgExitLight"));

  connect(chkMC, &QCheckBox::stateChanged, this, [this] { chkMC_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(imgOK, &PictureButton::clicked, this, [this] { imgOK_Click(); });
  connect(imgBack, &PictureButton::clicked, this, [this] { imgBack_Click(); });
  connect(imgOK, &PictureButton::mouseMoved, this, [this] { imgOK_MouseMove(); });
  connect(imgBack, &PictureButton::mouseMoved, this, [this] { imgBack_MouseMove(); });

  applyLayout({});
}

frmOptions::~frmOptions() = default;

QWidget* frmOptions::createOwnControl(const ControlDesign& c, QWidget* parent) {
  if (c.kind != ControlKind::CheckBox) return nullptr;
  auto* box = new options::ValueCheckBox(parent);
  box->setText(qs(c.caption));
  return box;
}

QWidget* frmOptions::control(const std::string& name) const {
  return controlNamed(controls_, name);
}

void frmOptions::applyLayout(options::TwipsPerPixel tpp) {
  applyDesign(*this, layout_, controls_, tpp.x, tpp.y);
}

void frmOptions::Form_Load() {
  Form_Load({platform::twipsPerPixelX(), platform::twipsPerPixelY()});
}

void frmOptions::Form_Load(options::TwipsPerPixel tpp) {
  // Rescale for the screen: the design is laid out for 15 twips to a pixel.
  layout_ = options::rescaledLayout(layout_, tpp.x, tpp.y);
  applyLayout(tpp);

  // The reminder list shows SoundReminder; a value that is no entry's position shows none.
  if (shared::SoundReminder >= 0 && shared::SoundReminder < cmbSR->count()) {
    cmbSR->setCurrentIndex(shared::SoundReminder);
  }

  // The check box shows MusicCutter; a change runs chkMC_Click. Other values leave it clear.
  chkMC->setValue(shared::MusicCutter);

  // Ticked: the time boxes show the cut's start and length. Otherwise they stay disabled with
  // their design text, whatever the times are.
  if (chkMC->value() == 1) {
    setTimeBoxesEnabled(true);
    fillTimeBoxes(txtFromH, txtFromM, txtFromS, shared::CutStart);
    fillTimeBoxes(txtToH, txtToM, txtToS, shared::CutDuration);
  } else {
    setTimeBoxesEnabled(false);
  }

  cmbSR->setFocus();

  // Colour key: whatever shows in the key colour is cut out of the window.
  applyColourKey(*this, grab().toImage(), colourValue(255, 0, 255));
}

void frmOptions::setTimeBoxesEnabled(bool enabled) {
  for (QLineEdit* box : {txtFromH, txtFromM, txtFromS, txtToH, txtToM, txtToS}) {
    box->setEnabled(enabled);
  }
}

void frmOptions::chkMC_Click() { setTimeBoxesEnabled(chkMC->value() == 1); }

void frmOptions::imgOK_Click() {
  // No minute or second box may hold more than 59; the first that does is reported.
  struct Check {
    QLineEdit* box;
    const char* message;
  };
  const Check checks[] = {
      {txtFromM, "Minutes must less than 60"},
      {txtToM, "Minutes must less than 60"},
      {txtFromS, "Seconds must less than 60"},
      {txtToS, "Seconds must less than 60"},
  };
  for (const auto& check : checks) {
    if (numberOf(check.box) > 59) {
      platform::messageBoxes().show(check.message, "Min",
                                    platform::kMbOk | platform::kMbIconExclamation);
      check.box->setFocus();  // a disabled box cannot take it
      return;
    }
  }

  const double fromH = numberOf(txtFromH), fromM = numberOf(txtFromM), fromS = numberOf(txtFromS);
  const double toH = numberOf(txtToH), toM = numberOf(txtToM), toS = numberOf(txtToS);

  // Six zeros switch the cutter off.
  if (fromH == 0 && fromM == 0 && fromS == 0 && toH == 0 && toM == 0 && toS == 0) {
    chkMC->setValue(0);
  }

  // Store the settings; a total outside the 32-bit range keeps the setting's old value.
  shared::SoundReminder = static_cast<int16_t>(cmbSR->currentIndex());
  shared::MusicCutter = static_cast<int16_t>(chkMC->value());
  if (auto start = options::totalSeconds(fromH, fromM, fromS)) shared::CutStart = *start;
  if (auto length = options::totalSeconds(toH, toM, toS)) shared::CutDuration = *length;

  // Keep them for the next start, then close.
  shared::SaveOptions();
  done(QDialog::Accepted);
}

void frmOptions::imgBack_Click() { done(QDialog::Rejected); }

void frmOptions::Form_MouseMove(Qt::MouseButtons buttons, const QPoint& globalPosition) {
  // With the left button held the window moves as if dragged by its caption: the window
  // system's move where it offers one, else the window follows the pointer itself.
  drag_->drag(buttons, globalPosition);
  // No hover look stays once the pointer is over the window's own area.
  imgOK->clearPicture();
  imgBack->clearPicture();
}

void frmOptions::imgOK_MouseMove() { imgOK->setPicture(imgOKLight); }

void frmOptions::imgBack_MouseMove() { imgBack->setPicture(imgBackLight); }

void frmOptions::done(int result) {
  unloaded_ = true;
  QDialog::done(result);
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window: there is no cancel button.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmOptions::showModal(QWidget* owner) {
  // A transient window of its owner, so that the window system keeps it over the owner and can
  // place it there where only the system places windows.
  frmOptions window(owner);
  window.Form_Load();
  // Opens centred over the owner, or over the screen.
  QRect area;
  if (owner) {
    area = owner->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) window.move(area.center() - window.rect().center());
  window.exec();
}
