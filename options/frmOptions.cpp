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
#include "widgets/DesignFont.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowDrag.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

double numberOf(const QLineEdit* box) { return shared::LeadingNumber(box->text().toStdString()); }

template <typename T>
T* as(const std::map<std::string, QWidget*>& controls, const std::string& name) {
  auto it = controls.find(name);
  return it == controls.end() ? nullptr : qobject_cast<T*>(it->second);
}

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
  setFont(designFont(layout_.fontPoints));
  setSizeGripEnabled(false);
  drag_ = new WindowDrag(*this, [this](Qt::MouseButtons buttons, const QPoint& globalPosition) {
    Form_MouseMove(buttons, globalPosition);
  });

  for (const auto& design : layout_.controls) createControl(design);

  Label1 = as<QLabel>(controls_, "Label1");
  cmbSR = as<QComboBox>(controls_, "cmbSR");
  Label2 = as<QLabel>(controls_, "Label2");
  chkMC = as<options::ValueCheckBox>(controls_, "chkMC");
  Label3 = as<QLabel>(controls_, "Label3");
  txtFromH = as<QLineEdit>(controls_, "txtFromH");
  Label4 = as<QLabel>(controls_, "Label4");
  txtFromM = as<QLineEdit>(controls_, "txtFromM");
  Label5 = as<QLabel>(controls_, "Label5");
  txtFromS = as<QLineEdit>(controls_, "txtFromS");
  Label6 = as<QLabel>(controls_, "Label6");
  Label7 = as<QLabel>(controls_, "Label7");
  txtToH = as<QLineEdit>(controls_, "txtToH");
  Label8 = as<QLabel>(controls_, "Label8");
  txtToM = as<QLineEdit>(controls_, "txtToM");
  Label9 = as<QLabel>(controls_, "Label9");
  txtToS = as<QLineEdit>(controls_, "txtToS");
  Label10 = as<QLabel>(controls_, "Label10");
  Command1 = as<QPushButton>(controls_, "Command1");
  Command2 = as<QPushButton>(controls_, "Command2");
  imgOK = as<PictureButton>(controls_, "imgOK");
  imgBack = as<PictureButton>(controls_, "imgBack");

  imgOKLight = QPixmap::fromImage(options::holderPicture("imgOKLight"));
  imgBackLight = QPixmap::fromImage(options::holderPicture("imgBackLight"));
  imgButtonLight = QPixmap::fromImage(options::holderPicture("imgButtonLight"));
  imgButton = QPixmap::fromImage(options::holderPicture("imgButton"));
  imgExitLight = QPixmap::fromImage(options::holderPicture("imgExitLight"));

  // Focus order: the list, the check box, the six time boxes, OK, Back.
  QWidget* order[] = {cmbSR,  chkMC,  txtFromH, txtFromM, txtFromS,
                      txtToH, txtToM, txtToS,   Command1, Command2};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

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

void frmOptions::createControl(const options::ControlDesign& c) {
  QWidget* widget = nullptr;
  switch (c.kind) {
    case options::ControlKind::Label: {
      auto* label = new QLabel(qs(c.text), this);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case options::ControlKind::ComboBox: {
      auto* list = new QComboBox(this);
      list->setEditable(false);
      list->addItems({"ON", "OFF"});
      list->setCurrentIndex(-1);  // no entry chosen until the window loads
      widget = list;
      break;
    }
    case options::ControlKind::CheckBox: {
      auto* box = new options::ValueCheckBox(this);
      box->setText(qs(c.text));
      widget = box;
      break;
    }
    case options::ControlKind::TextBox:
      widget = new QLineEdit(qs(c.text), this);
      break;
    case options::ControlKind::PushButton: {
      auto* button = new QPushButton(qs(c.text), this);
      // Neither button is the default or the cancel button: Enter and Escape do nothing.
      button->setAutoDefault(false);
      button->setDefault(false);
      widget = button;
      break;
    }
    case options::ControlKind::PictureButton: {
      auto* button = new PictureButton(this);
      button->setCursor(skin::handCursor());
      widget = button;
      break;
    }
  }
  widget->setObjectName(qs(c.name));
  if (!c.toolTip.empty()) widget->setToolTip(qs(c.toolTip));
  if (c.tabIndex < 0 && c.kind != options::ControlKind::PictureButton) {
    widget->setFocusPolicy(Qt::NoFocus);
  }
  // A move over a control belongs to the control, not to the window's own area.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  controls_[c.name] = widget;
}

QWidget* frmOptions::control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void frmOptions::applyLayout(options::TwipsPerPixel tpp) {
  setFixedSize(options::twipsToPixels(layout_.width, tpp.x),
               options::twipsToPixels(layout_.height, tpp.y));
  for (const auto& c : layout_.controls) {
    QWidget* widget = control(c.name);
    if (!widget) continue;
    widget->setGeometry(options::twipsToPixels(c.left, tpp.x), options::twipsToPixels(c.top, tpp.y),
                        options::twipsToPixels(c.width, tpp.x),
                        options::twipsToPixels(c.height, tpp.y));
    if (c.fontPoints) widget->setFont(designFont(*c.fontPoints));
  }
}

void frmOptions::Form_Load() {
  Form_Load({platform::twipsPerPixelX(), platform::twipsPerPixelY()});
}

void frmOptions::Form_Load(options::TwipsPerPixel tpp) {
  // 1. Rescale for the screen: the design is laid out for 15 twips to a pixel.
  layout_ = options::rescaledLayout(layout_, tpp.x, tpp.y);
  applyLayout(tpp);

  // 2. The reminder list shows SoundReminder; a value that is no entry's position shows none.
  if (shared::SoundReminder >= 0 && shared::SoundReminder < cmbSR->count()) {
    cmbSR->setCurrentIndex(shared::SoundReminder);
  }

  // 3. The check box shows MusicCutter; a change runs chkMC_Click. Other values leave it clear.
  chkMC->setValue(shared::MusicCutter);

  // 4. Ticked: the time boxes show the cut's start and length. Otherwise they stay disabled with
  //    their design text, whatever the times are.
  if (chkMC->value() == 1) {
    setTimeBoxesEnabled(true);
    fillTimeBoxes(txtFromH, txtFromM, txtFromS, shared::CutStart);
    fillTimeBoxes(txtToH, txtToM, txtToS, shared::CutDuration);
  } else {
    setTimeBoxesEnabled(false);
  }

  cmbSR->setFocus();

  // 5. Colour key: whatever shows in the key colour is cut out of the window.
  applyColourKey();
}

void frmOptions::applyColourKey() {
  const QImage face = grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < face.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    for (int x = 0; x < face.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == (skin::kKeyColour & 0xFFFFFF)) {
        setMask(skin::colourKeyMask(face));
        return;
      }
    }
  }
  clearMask();
}

void frmOptions::setTimeBoxesEnabled(bool enabled) {
  for (QLineEdit* box : {txtFromH, txtFromM, txtFromS, txtToH, txtToM, txtToS}) {
    box->setEnabled(enabled);
  }
}

void frmOptions::chkMC_Click() { setTimeBoxesEnabled(chkMC->value() == 1); }

void frmOptions::imgOK_Click() {
  // 1. No minute or second box may hold more than 59; the first that does is reported.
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

  // 2. Six zeros switch the cutter off.
  if (fromH == 0 && fromM == 0 && fromS == 0 && toH == 0 && toM == 0 && toS == 0) {
    chkMC->setValue(0);
  }

  // 3. Store the settings; a total outside the 32-bit range keeps the setting's old value.
  shared::SoundReminder = static_cast<int16_t>(cmbSR->currentIndex());
  shared::MusicCutter = static_cast<int16_t>(chkMC->value());
  if (auto start = options::totalSeconds(fromH, fromM, fromS)) shared::CutStart = *start;
  if (auto length = options::totalSeconds(toH, toM, toS)) shared::CutDuration = *length;

  // 4. Keep them for the next start, then close.
  shared::SaveOptions();
  done(QDialog::Accepted);
}

void frmOptions::imgBack_Click() { done(QDialog::Rejected); }

void frmOptions::Form_MouseMove(Qt::MouseButtons buttons, const QPoint& globalPosition) {
  // 1. With the left button held the window moves as if dragged by its caption: the window
  //    system's move where it offers one, else the window follows the pointer itself.
  drag_->drag(buttons, globalPosition);
  // 2. No hover look stays once the pointer is over the window's own area.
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
