/*
 * Builds the main window from its design layout. makeControls creates the designed controls,
 * calling createOwnControl for the kinds only this window has, and the constructor then binds each
 * named member to its control by design name. The skin's picture holders follow, then the layout
 * at the design's 15 twips per pixel, the conversion window and progress handlers, and last the
 * signal connections. The face is painted from the skin, or from its keyed copy once the colour
 * key is applied.
 */
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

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

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), layout_(designLayout()) {
  setObjectName("frmMain");
  setWindowTitle("Quorlin");
  setWindowIcon(skin::programIcon());
  setFont(designFont(layout_.fontSize));
  setEnabledTextColour(this, Qt::black);
  skin_ = QPixmap::fromImage(skin::background());
  // A window with an alpha channel, so that the key colour's pixels can be see-through where the
  // window system draws the whole window (Wayland).
  setAttribute(Qt::WA_TranslucentBackground);

  // createOwnControl handles only picture areas, list views and progress pictures and returns
  // nullptr for any other kind.
  controls_ = makeControls(*this, layout_,
                           {skin::handCursor(), [this](const ControlDesign& c, QWidget* parent) {
                              return createOwnControl(c, parent);
                            }});

  // Array members are named like "imgToolbar(6)"; the number after "(" keys the member's map, so
  // "imgMenu(2)" goes to imgMenu[2].
  for (auto& [name, widget] : controls_) {
    (void)widget;
    if (name.rfind("imgToolbar(", 0) == 0 || name.rfind("imgMenu(", 0) == 0) {
      // stoi stops at the ")", so "imgToolbar(6)" gives the text "6)" and the index 6.
      const int index = std::stoi(name.substr(name.find('(') + 1));
      // The prefix test has left only "imgToolbar(" and "imgMenu(" names, and their fourth
      // characters are 'T' and 'M'.
      auto& array = name[3] == 'T' ? imgToolbar : imgMenu;
      array[index] = controlAs<PictureButton>(controls_, name);
    }
  }
  imgMin = controlAs<PictureButton>(controls_, "imgMin");
  imgExit = controlAs<PictureButton>(controls_, "imgExit");
  LV = controlAs<ReportListView>(controls_, "LV");
  picText = controlAs<PictureArea>(controls_, "picText");
  lblText = controlAs<ClickLabel>(controls_, "lblText");
  cmbOF = controlAs<QComboBox>(controls_, "cmbOF");
  cmbBR = controlAs<QComboBox>(controls_, "cmbBR");
  cmbR = controlAs<QComboBox>(controls_, "cmbR");
  cmbChannel = controlAs<QComboBox>(controls_, "cmbChannel");
  txtPath = controlAs<QLineEdit>(controls_, "txtPath");
  cmdBrowse = controlAs<QPushButton>(controls_, "cmdBrowse");
  imgConvert = controlAs<PictureButton>(controls_, "imgConvert");
  imgPB = controlAs<QLabel>(controls_, "imgPB");
  lblPB = controlAs<ClickLabel>(controls_, "lblPB");
  lblWeb = controlAs<ClickLabel>(controls_, "lblWeb");
  lblFeed = controlAs<ClickLabel>(controls_, "lblFeed");
  imgAdd = controlAs<PictureButton>(controls_, "imgAdd");
  imgRemove = controlAs<PictureButton>(controls_, "imgRemove");
  imgStart = controlAs<PictureButton>(controls_, "imgStart");
  imgBrowse = controlAs<PictureButton>(controls_, "imgBrowse");
  imgHelp = controlAs<PictureButton>(controls_, "imgHelp");
  picDrag = controlAs<PictureArea>(controls_, "picDrag");
  txtAction = controlAs<QLineEdit>(controls_, "txtAction");
  lstFile = controlAs<QListWidget>(controls_, "lstFile");
  lstAddFolder = controlAs<QListWidget>(controls_, "lstAddFolder");
  List1 = controlAs<QListWidget>(controls_, "List1");
  Text1 = controlAs<QLineEdit>(controls_, "Text1");
  Command1 = controlAs<QPushButton>(controls_, "Command1");
  Command2 = controlAs<QPushButton>(controls_, "Command2");
  // The timers are not designed controls, so they are looked up among the window's direct children
  // by object name.
  Timer1 = findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
  Timer2 = findChild<QTimer*>("Timer2", Qt::FindDirectChildrenOnly);
  Timer3 = findChild<QTimer*>("Timer3", Qt::FindDirectChildrenOnly);

  fillHolders();
  applyLayout();
  conversionWindow_ = std::make_unique<frmMainConversionWindow>(*this);
  // ProgressHandlers is built from *conversionWindow_, so that object must exist before it.
  progressHandlers_ = std::make_unique<ProgressHandlers>(*conversionWindow_);
  // Runs last, after every control member it connects to has been bound.
  connectHandlers();

  // First position: centred on the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // rect() starts at 0,0, so this puts the window's centre on the centre of the available area;
    // with no primary screen the window keeps its position.
    move(area.center() - rect().center());
  }
}

// Defaulted here, where the types held by the unique_ptr members are complete.
frmMain::~frmMain() = default;

void frmMain::connectHandlers() {
  connect(imgAdd, &PictureButton::clicked, this, &frmMain::imgAdd_Click);
  connect(imgRemove, &PictureButton::clicked, this, &frmMain::imgRemove_Click);
  connect(picDrag, &PictureArea::clicked, this, &frmMain::picDrag_Click);
  connect(LV, &ReportListView::dropped, this, &frmMain::LV_OLEDragDrop);
  // The hint lies over the list and invites the drop: a drop on it is a drop on the list.
  connect(picText, &PictureArea::dropped, this, &frmMain::LV_OLEDragDrop);
  // Drops on the drop area go to their own handler, not to the list's.
  connect(picDrag, &PictureArea::dropped, this, &frmMain::picDrag_OLEDragDrop);
  connectRunHandlers();
  connectMenuHandlers();
  connectChromeHandlers();
}

QWidget* frmMain::createOwnControl(const ControlDesign& c, QWidget* parent) {
  switch (c.kind) {
    case ControlKind::PictureArea: {
      auto* area = new PictureArea(parent);
      // The system window colour behind, the window-text colour for what is drawn on it.
      QPalette areaPalette = area->palette();
      areaPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
      areaPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
      area->setPalette(areaPalette);
      area->setAcceptDrops(c.acceptsDrops);
      area->setFocusPolicy(Qt::StrongFocus);  // a plain area takes the focus by click and tab
      return area;
    }
    case ControlKind::ListView: {
      auto* list = new ReportListView(parent);
      QStringList headers;
      // The design's items of a list view are its column captions, in order.
      for (const auto& h : c.items) headers << qs(h);
      list->setHeaderLabels(headers);
      return list;
    }
    case ControlKind::ProgressPicture: {
      auto* bar = new QLabel(parent);
      // The picture is stretched to the label's size, so setImgPBWidth's resize squeezes the whole
      // progress picture into the new width.
      bar->setScaledContents(true);
      bar->setPixmap(QPixmap::fromImage(skin::progressPicture()));
      return bar;
    }
    default:
      // Any other kind is left to makeControls.
      return nullptr;
  }
}

void frmMain::fillHolders() {
  auto picture = [](const char* holder) {
    return QPixmap::fromImage(skin::holderPicture(QString::fromLatin1(holder)));
  };
  // There is no holder for index 5, in step with the toolbar's indexes 0 to 4 and 6.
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

QWidget* frmMain::control(const std::string& name) const { return controlNamed(controls_, name); }

void frmMain::applyLayout(double twipsPerPixelX, double twipsPerPixelY) {
  // fitCaptions follows every layout pass, since the label widths it measures come from the layout
  // just applied.
  applyDesign(*this, layout_, controls_, twipsPerPixelX, twipsPerPixelY);
  fitCaptions();
}

void frmMain::fitCaptions() {
  // The labels keep the design's sizes, so the face narrows where a caption would be cut: the
  // feedback link (again whenever it turns bold or back) and the bold hint.
  lblFeed->setFont(
      fontFitting(lblFeed->font(), {lblFeed->text()}, lblFeed->contentsRect().width()));
  // Both captions the hint can show are measured, so one font serves while the list waits and
  // while a folder is searched.
  lblText->setFont(
      fontFitting(lblText->font(),
                  {ClickLabel::shownText(kHintCaption), ClickLabel::shownText(kSearchingCaption)},
                  lblText->contentsRect().width()));
}

void frmMain::setImgPBWidth(float twips) {
  // The design's twips become the screen's, as start-up rescaled every control.
  const double screenTwips = static_cast<double>(twips) * twipsPerPixelX_ / kDesignTwipsPerPixel;
  // layout_ is updated too, so a later applyLayout keeps this width instead of the design's.
  for (auto& c : layout_.controls)
    if (c.name == "imgPB") c.width = screenTwips;
  imgPB->resize(twipsToPixels(screenTwips, twipsPerPixelX_), imgPB->height());
}

void frmMain::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The margin shows in the key colour until the colour key is applied.
  painter.drawPixmap(0, 0, keyedSkin_.isNull() ? skin_ : keyedSkin_);
}
