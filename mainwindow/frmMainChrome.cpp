// frmMain: window chrome (the colour key, dragging, minimising, the hover looks), the output
// folder and the links.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "mainwindow/HomePage.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/SystemDialogs.h"
#include "widgets/CaptionFit.h"
#include "widgets/ClickLabel.h"
#include "widgets/ColourKey.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowDrag.h"

namespace {

// The folder browser's path buffer, in bytes.
constexpr uint32_t kBrowsePathBufferSize = 512;

void setBold(ClickLabel* label, bool bold) {
  QFont font = label->font();
  font.setBold(bold);
  // The label keeps the design's width: the face narrows where the caption would be cut.
  label->setFont(fontFitting(font, {label->text()}, label->contentsRect().width()));
}

}  // namespace

void frmMain::connectChromeHandlers() {
  // The controls keep their own pointer events (makeControls): only the bare skin resets the hover
  // looks and drags the window.
  new WindowDrag(*this, [this](Qt::MouseButtons buttons, const QPoint& globalPosition) {
    Form_MouseMove(buttons, globalPosition);
  });

  connect(Timer3, &QTimer::timeout, this, &frmMain::Timer3_Timer);

  for (auto& [index, button] : imgToolbar) {
    const int i = index;
    connect(button, &PictureButton::mouseMoved, this, [this, i] { imgToolbar_MouseMove(i); });
    connect(button, &PictureButton::mousePressed, this, [this, i] { imgToolbar_MouseDown(i); });
  }
  for (auto& [index, button] : imgMenu) {
    const int i = index;
    connect(button, &PictureButton::mouseMoved, this, [this, i] { imgMenu_MouseMove(i); });
  }
  connect(imgConvert, &PictureButton::mouseMoved, this, &frmMain::imgConvert_MouseMove);
  connect(imgConvert, &PictureButton::mousePressed, this, &frmMain::imgConvert_MouseDown);
  connect(imgMin, &PictureButton::mouseMoved, this, &frmMain::imgMin_MouseMove);
  connect(imgMin, &PictureButton::clicked, this, &frmMain::imgMin_Click);
  connect(imgExit, &PictureButton::mouseMoved, this, &frmMain::imgExit_MouseMove);
  connect(lblFeed, &ClickLabel::mouseMoved, this, &frmMain::lblFeed_MouseMove);
  connect(lblFeed, &ClickLabel::clicked, this, &frmMain::lblFeed_Click);
  connect(lblWeb, &ClickLabel::clicked, this, &frmMain::lblWeb_Click);
  connect(imgBrowse, &PictureButton::mouseMoved, this, &frmMain::imgBrowse_MouseMove);
  connect(imgBrowse, &PictureButton::mousePressed, this, &frmMain::imgBrowse_MouseDown);
  connect(imgBrowse, &PictureButton::clicked, this, &frmMain::imgBrowse_Click);
  connect(cmdBrowse, &QPushButton::clicked, this, &frmMain::cmdBrowse_Click);
  connect(imgHelp, &PictureButton::mouseMoved, this, &frmMain::imgHelp_MouseMove);
  connect(imgHelp, &PictureButton::clicked, this, &frmMain::imgHelp_Click);
  connect(imgAdd, &PictureButton::mousePressed, this, &frmMain::imgAdd_MouseDown);
  connect(imgRemove, &PictureButton::mousePressed, this, &frmMain::imgRemove_MouseDown);
  connect(imgStart, &PictureButton::mousePressed, this, &frmMain::imgStart_MouseDown);
  connect(picDrag, &PictureArea::mousePressed, this, &frmMain::picDrag_MouseDown);
}

// --- The colour key ---

void frmMain::Timer3_Timer() {
  // Once per start-up.
  Timer3->stop();
  // The colour made transparent.
  ColourKey = colourValue(255, 0, 255);
  // The key colour's pixels of the skin let sight and the pointer through; the rest of the
  // window stays opaque.
  applyColourKey();
}

void frmMain::applyColourKey() {
  // Painted see-through for compositors, which ignore a mask's shape for drawing.
  keyedSkin_ = QPixmap::fromImage(withKeySeeThrough(skin_.toImage(), ColourKey));
  update();
  ::applyColourKey(*this, skin_.toImage(), ColourKey);
}

// --- Dragging and the hover looks ---

void frmMain::Form_MouseMove(Qt::MouseButtons Button, const QPoint& globalPosition) {
  // With the left button held, the window follows the pointer.
  if (auto* drag = findChild<WindowDrag*>(QString(), Qt::FindDirectChildrenOnly))
    drag->drag(Button, globalPosition);
  // The feedback link loses its bold.
  setBold(lblFeed, false);
  // The single picture buttons show the bare skin again.
  for (PictureButton* button : {imgHelp, imgExit, imgBrowse, imgMin, imgStart, imgAdd, imgRemove})
    button->clearPicture();
  // Then the toolbar, in index order.
  for (auto& [index, button] : imgToolbar) button->clearPicture();
  // The menu buttons.
  for (auto& [index, button] : imgMenu) button->clearPicture();
  // The Convert button.
  imgConvert->clearPicture();
}

void frmMain::imgToolbar_MouseMove(int Index) {
  // Never two toolbar buttons lit at once.
  for (auto& [index, button] : imgToolbar) button->clearPicture();
  auto button = imgToolbar.find(Index);
  auto picture = imgButtonData.find(Index);
  if (button != imgToolbar.end() && picture != imgButtonData.end())
    button->second->setPicture(picture->second);
}

void frmMain::imgToolbar_MouseDown(int) {
  for (auto& [index, button] : imgToolbar) button->clearPicture();
}

void frmMain::imgConvert_MouseMove() { imgConvert->setPicture(imgConvertData); }
void frmMain::imgConvert_MouseDown() { imgConvert->clearPicture(); }
void frmMain::imgMin_MouseMove() { imgMin->setPicture(imgMinLight); }
void frmMain::imgExit_MouseMove() { imgExit->setPicture(imgExitLight); }
void frmMain::lblFeed_MouseMove() { setBold(lblFeed, true); }

void frmMain::imgMenu_MouseMove(int Index) {
  for (auto& [index, button] : imgMenu) button->clearPicture();
  auto button = imgMenu.find(Index);
  auto picture = imgMenuData.find(Index);
  if (button != imgMenu.end() && picture != imgMenuData.end())
    button->second->setPicture(picture->second);
}

void frmMain::imgBrowse_MouseMove() { imgBrowse->setPicture(imgBrowseLight); }
void frmMain::imgBrowse_MouseDown() { imgBrowse->setPicture(imgBrowseDark); }
void frmMain::imgHelp_MouseMove() { imgHelp->setPicture(imgHelpLight); }
void frmMain::imgAdd_MouseDown() { imgAdd->clearPicture(); }
void frmMain::imgRemove_MouseDown() { imgRemove->clearPicture(); }
void frmMain::imgStart_MouseDown() { imgStart->clearPicture(); }
void frmMain::picDrag_MouseDown() { platform::messageLoop().processPending(); }

void frmMain::imgMin_Click() {
  showMinimized();
  // The restored window shows the bare skin here until the pointer comes back.
  imgMin->clearPicture();
}

// --- The output folder ---

void frmMain::cmdBrowse_Click() { imgBrowse_Click(); }

void frmMain::imgBrowse_Click() {
  // The folder browser, from the desktop, for file-system folders only.
  platform::BrowseFolderRecord record;
  record.owner = this;
  record.title = "Please select a folder:";
  record.flags = platform::kBifReturnOnlyFsDirs;
  // The path buffer, blank until the browser writes the chosen folder and a NUL over it.
  record.path = std::string(kBrowsePathBufferSize, ' ');
  record.maxPath = kBrowsePathBufferSize;
  const bool chosen = platform::systemDialogs().browseForFolder(record);

  // The chosen folder, up to its NUL.
  if (chosen) {
    txtPath->setText(QString::fromStdString(record.path.substr(0, record.path.find('\0'))));
    return;
  }
  // Cancelled, or no folder of the file system: the default folder.
  txtPath->setText(QString::fromStdString(platform::programFolder()) + "/output");
}

// --- The links ---

void frmMain::imgHelp_Click() {
  platform::shell().open(tutorialPage());
  imgHelp->clearPicture();
}

void frmMain::lblWeb_Click() { platform::shell().open(kHomePage); }

void frmMain::lblFeed_Click() { platform::shell().open(feedbackLink()); }
