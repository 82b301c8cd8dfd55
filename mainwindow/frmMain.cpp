#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "engine/DOSOutputs.h"
#include "engine/ProgressHandlers.h"
#include "mainwindow/HintCaptions.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMainConversionWindow.h"
#include "resources/Skin.h"
#include "widgets/CaptionFit.h"
#include "widgets/ClickLabel.h"
#include "widgets/DesignFont.h"
#include "widgets/PictureButton.h"
#include "widgets/TextColour.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QColor rgb(unsigned colour) {
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// A control takes the focus only when it has a tab position and lies inside the client area.
bool insideClientArea(const ControlDesign& c, const WindowLayout& w) {
  if (!c.parent.empty()) return true;
  return c.left && c.top && *c.left >= 0 && *c.top >= 0 && *c.left < w.width && *c.top < w.height;
}

template <typename T>
T* as(const std::map<std::string, QWidget*>& controls, const std::string& name) {
  auto it = controls.find(name);
  return it == controls.end() ? nullptr : qobject_cast<T*>(it->second);
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), layout_(designLayout()) {
  setObjectName("frmMain");
  setWindowTitle("Quorlin");
  setWindowIcon(skin::programIcon());
  setFont(designFont(9));
  setEnabledTextColour(this, Qt::black);
  skin_ = QPixmap::fromImage(skin::background());
  // A window with an alpha channel, so that the key colour's pixels can be see-through where the
  // window system draws the whole window (Wayland).
  setAttribute(Qt::WA_TranslucentBackground);

  for (const auto& design : layout_.controls) createControl(design);

  for (auto& [name, widget] : controls_) {
    (void)widget;
    if (name.rfind("imgToolbar(", 0) == 0 || name.rfind("imgMenu(", 0) == 0) {
      const int index = std::stoi(name.substr(name.find('(') + 1));
      auto& array = name[3] == 'T' ? imgToolbar : imgMenu;
      array[index] = as<PictureButton>(controls_, name);
    }
  }
  imgMin = as<PictureButton>(controls_, "imgMin");
  imgExit = as<PictureButton>(controls_, "imgExit");
  LV = as<ReportListView>(controls_, "LV");
  picText = as<PictureArea>(controls_, "picText");
  lblText = as<ClickLabel>(controls_, "lblText");
  cmbOF = as<QComboBox>(controls_, "cmbOF");
  cmbBR = as<QComboBox>(controls_, "cmbBR");
  cmbR = as<QComboBox>(controls_, "cmbR");
  cmbChannel = as<QComboBox>(controls_, "cmbChannel");
  txtPath = as<QLineEdit>(controls_, "txtPath");
  cmdBrowse = as<QPushButton>(controls_, "cmdBrowse");
  imgConvert = as<PictureButton>(controls_, "imgConvert");
  imgPB = as<QLabel>(controls_, "imgPB");
  lblPB = as<ClickLabel>(controls_, "lblPB");
  lblWeb = as<ClickLabel>(controls_, "lblWeb");
  lblFeed = as<ClickLabel>(controls_, "lblFeed");
  imgAdd = as<PictureButton>(controls_, "imgAdd");
  imgRemove = as<PictureButton>(controls_, "imgRemove");
  imgStart = as<PictureButton>(controls_, "imgStart");
  imgBrowse = as<PictureButton>(controls_, "imgBrowse");
  imgHelp = as<PictureButton>(controls_, "imgHelp");
  picDrag = as<PictureArea>(controls_, "picDrag");
  txtAction = as<QLineEdit>(controls_, "txtAction");
  lstFile = as<QListWidget>(controls_, "lstFile");
  lstAddFolder = as<QListWidget>(controls_, "lstAddFolder");
  List1 = as<QListWidget>(controls_, "List1");
  Text1 = as<QLineEdit>(controls_, "Text1");
  Command1 = as<QPushButton>(controls_, "Command1");
  Command2 = as<QPushButton>(controls_, "Command2");
  Timer1 = findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
  Timer2 = findChild<QTimer*>("Timer2", Qt::FindDirectChildrenOnly);
  Timer3 = findChild<QTimer*>("Timer3", Qt::FindDirectChildrenOnly);

  fillHolders();
  setTabOrder();
  applyLayout();
  conversionWindow_ = std::make_unique<frmMainConversionWindow>(*this);
  progressHandlers_ = std::make_unique<ProgressHandlers>(*conversionWindow_);
  connectHandlers();

  // First position: centred on the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

frmMain::~frmMain() = default;

void frmMain::connectHandlers() {
  connect(imgAdd, &PictureButton::clicked, this, &frmMain::imgAdd_Click);
  connect(imgRemove, &PictureButton::clicked, this, &frmMain::imgRemove_Click);
  connect(picDrag, &PictureArea::clicked, this, &frmMain::picDrag_Click);
  connect(LV, &ReportListView::dropped, this, &frmMain::LV_OLEDragDrop);
  // The hint lies over the list and invites the drop: a drop on it is a drop on the list.
  connect(picText, &PictureArea::dropped, this, &frmMain::LV_OLEDragDrop);
  connect(picDrag, &PictureArea::dropped, this, &frmMain::picDrag_OLEDragDrop);
  connectRunHandlers();
  connectMenuHandlers();
  connectChromeHandlers();
}

void frmMain::createControl(const ControlDesign& c) {
  if (c.kind == ControlKind::Timer) {
    auto* timer = new QTimer(this);
    timer->setObjectName(qs(c.name));
    timer->setInterval(c.intervalMs);
    return;
  }
  QWidget* parent = this;
  if (!c.parent.empty()) parent = controls_.at(c.parent);

  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::PictureButton:
      widget = new PictureButton(parent);
      break;
    case ControlKind::Label: {
      auto* label = new ClickLabel(parent);
      label->setCaption(qs(c.caption));
      label->setAlignment(c.centred ? Qt::AlignHCenter | Qt::AlignTop
                                    : Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::PictureArea: {
      auto* area = new PictureArea(parent);
      // The system window colour behind, the window-text colour for what is drawn on it.
      QPalette areaPalette = area->palette();
      areaPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
      areaPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
      area->setPalette(areaPalette);
      area->setAcceptDrops(c.acceptsDrops);
      widget = area;
      break;
    }
    case ControlKind::ListView: {
      auto* list = new ReportListView(parent);
      QStringList headers;
      for (const auto& h : c.items) headers << qs(h);
      list->setHeaderLabels(headers);
      widget = list;
      break;
    }
    case ControlKind::ChoiceList: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      for (const auto& item : c.items) combo->addItem(qs(item));
      combo->setCurrentIndex(-1);  // nothing chosen until start-up chooses
      widget = combo;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new QLineEdit(parent);
      edit->setText(qs(c.caption));
      widget = edit;
      break;
    }
    case ControlKind::Button:
      widget = new QPushButton(qs(c.caption), parent);
      break;
    case ControlKind::ProgressPicture: {
      auto* bar = new QLabel(parent);
      bar->setScaledContents(true);
      bar->setPixmap(QPixmap::fromImage(skin::progressPicture()));
      widget = bar;
      break;
    }
    case ControlKind::ListBox:
      widget = new QListWidget(parent);
      break;
    case ControlKind::Timer:
      return;
  }

  widget->setObjectName(qs(c.name));
  if (!c.toolTip.empty()) widget->setToolTip(qs(c.toolTip));
  if (c.fontSize) widget->setFont(designFont(*c.fontSize, c.bold, c.underline));
  if (c.textColour) setEnabledTextColour(widget, rgb(*c.textColour));
  if (c.hand) widget->setCursor(skin::handCursor());
  const bool takesFocus = c.tabIndex >= 0 && insideClientArea(c, layout_);
  if (!takesFocus)
    widget->setFocusPolicy(Qt::NoFocus);
  else if (c.kind == ControlKind::PictureArea)
    widget->setFocusPolicy(Qt::StrongFocus);  // a plain area takes the focus by click and tab
  widget->setHidden(!c.shown);
  widget->raise();  // later controls lie in front of earlier ones
  controls_[c.name] = widget;
}

void frmMain::fillHolders() {
  auto picture = [](const char* holder) {
    return QPixmap::fromImage(skin::holderPicture(QString::fromLatin1(holder)));
  };
  for (int i : {0, 1, 2, 3, 4, 6})
    imgButtonData[i] = picture(qPrintable(QString("imgButtonData(%1)").arg(i)));
  for (int i : {0, 1, 2}) imgMenuData[i] = picture(qPrintable(QString("imgMenuData(%1)").arg(i)));
  imgConvertData = picture("imgConvertData");
  imgBrowseLight = picture("imgBrowseLight");
  imgBrowseDark = picture("imgBrowseDark");
  imgMinLight = picture("imgMinLight");
  imgExitLight = picture("imgExitLight");
  imgHelpLight = picture("imgHelpLight");
  imgButtonLight = picture("imgButtonLight");
  imgButton = picture("imgButton");
}

void frmMain::setTabOrder() {
  std::vector<const ControlDesign*> ordered;
  for (const auto& c : layout_.controls)
    if (c.tabIndex >= 0 && controls_.count(c.name)) ordered.push_back(&c);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  for (size_t i = 1; i < ordered.size(); ++i)
    QWidget::setTabOrder(controls_.at(ordered[i - 1]->name), controls_.at(ordered[i]->name));
}

QWidget* frmMain::control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void frmMain::applyLayout(double twipsPerPixelX, double twipsPerPixelY) {
  setFixedSize(twipsToPixels(layout_.width, twipsPerPixelX),
               twipsToPixels(layout_.height, twipsPerPixelY));
  for (const auto& c : layout_.controls) {
    QWidget* widget = control(c.name);
    if (!widget) continue;
    QRect place = widget->geometry();
    if (c.left) place.moveLeft(twipsToPixels(*c.left, twipsPerPixelX));
    if (c.top) place.moveTop(twipsToPixels(*c.top, twipsPerPixelY));
    if (c.width) place.setWidth(twipsToPixels(*c.width, twipsPerPixelX));
    if (c.height) place.setHeight(twipsToPixels(*c.height, twipsPerPixelY));
    if (c.left || c.top || c.width || c.height) widget->setGeometry(place);
    if (c.fontSize) {
      QFont font = widget->font();
      font.setPointSizeF(*c.fontSize);
      widget->setFont(font);
    }
    if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
      for (size_t i = 0; i < c.columnWidths.size(); ++i)
        list->setColumnWidth(static_cast<int>(i), twipsToPixels(c.columnWidths[i], twipsPerPixelX));
    }
  }
  fitCaptions();
}

void frmMain::fitCaptions() {
  // The labels keep the design's sizes, so the face narrows where a caption would be cut: the
  // feedback link (again whenever it turns bold or back) and the bold hint.
  lblFeed->setFont(
      fontFitting(lblFeed->font(), {lblFeed->text()}, lblFeed->contentsRect().width()));
  lblText->setFont(
      fontFitting(lblText->font(),
                  {ClickLabel::shownText(kHintCaption), ClickLabel::shownText(kSearchingCaption)},
                  lblText->contentsRect().width()));
}

void frmMain::setImgPBWidth(float twips) {
  // The design's twips become the screen's, as start-up rescaled every control.
  const double screenTwips = static_cast<double>(twips) * twipsPerPixelX_ / 15.0;
  for (auto& c : layout_.controls)
    if (c.name == "imgPB") c.width = screenTwips;
  imgPB->resize(twipsToPixels(screenTwips, twipsPerPixelX_), imgPB->height());
}

void frmMain::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The margin shows in the key colour until the colour key is applied.
  painter.drawPixmap(0, 0, keyedSkin_.isNull() ? skin_ : keyedSkin_);
}
