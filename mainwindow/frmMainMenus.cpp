// frmMain: the toolbar, the popup menus, the command channel and the folder walk.
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <string>
#include <vector>

#include "mainwindow/FileSearch.h"
#include "mainwindow/HintCaptions.h"
#include "mainwindow/HomePage.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMenu.h"
#include "options/frmOptions.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "widgets/ClickLabel.h"
#include "widgets/PathText.h"
#include "widgets/PictureButton.h"

namespace {

const char kFolderTitle[] = "Please select a folder:";
// The folder dialog's path buffer, its NUL included.
constexpr uint32_t kFolderPathBufferSize = 512;

// The About box: who we are, what we do, where to find us.
void showAboutBox() {
  const std::string text = std::string(
                               "Quorlin audio converter\r\n"
                               "Converts FLAC and other media files to MP3, WMA, OGG, WAV, FLAC, "
                               "AC3, AAC, AMR and MPG.\r\n") +
                           kHomePage;
  platform::messageBoxes().show(text, platform::kAppTitle, platform::kMbOk);
}

std::string upToFirstNul(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

}  // namespace

void frmMain::connectMenuHandlers() {
  for (const auto& [index, button] : imgToolbar) {
    const int Index = index;
    connect(button, &PictureButton::clicked, this, [this, Index] { imgToolbar_Click(Index); });
  }
  for (const auto& [index, button] : imgMenu) {
    const int Index = index;
    connect(button, &PictureButton::clicked, this, [this, Index] { imgMenu_Click(Index); });
  }
  connect(txtAction, &QLineEdit::textChanged, this, &frmMain::txtAction_Change);
}

void frmMain::imgToolbar_Click(int Index) {
  switch (Index) {
    case 0:
      imgAdd_Click();
      break;
    case 1:
      // At the pointer; the chosen item's command has run when the menu returns.
      frmMenu::forWindow(*this).menuRemove->exec(QCursor::pos());
      break;
    case 2:
      frmOptions::showModal(this);  // this window's own dialog, centred over it
      break;
    case 3:
      imgHelp_Click();
      break;
    case 4:
      imgExit_Click();
      break;
    case 6:
      AddFolder();
      break;
    default:
      break;
  }
}

void frmMain::imgMenu_Click(int Index) {
  // The menu of the button.
  if (Index < 0 || Index > 2) return;
  auto button = imgMenu.find(Index);
  if (button == imgMenu.end() || !button->second) return;
  frmMenu& carrier = frmMenu::forWindow(*this);
  QMenu* const menus[] = {carrier.menuFile, carrier.menuOptions, carrier.menuAbout};

  // Its top-left corner at the button's bottom-left corner. The chosen item's command has
  // run when the menu returns.
  const QRect place = button->second->geometry();
  menus[Index]->exec(mapToGlobal(QPoint(place.left(), place.top() + place.height())));
}

void frmMain::txtAction_Change() {
  // Every word is tested against the box's text as it is at that moment.
  auto holds = [this](const char* word) { return txtAction->text() == QLatin1String(word); };
  if (holds("RemoveSelected")) imgRemove_Click();
  if (holds("A")) showAboutBox();
  if (holds("AddaFile")) imgAdd_Click();
  if (holds("menuAddaFolder")) imgToolbar_Click(6);
  if (holds("menuExit")) imgExit_Click();
  if (holds("menuHelp")) imgHelp_Click();
  if (holds("menuOption")) imgToolbar_Click(2);
  // Emptying the box is a change too: this handler runs once more and finds no word.
  txtAction->setText(QString());
}

void frmMain::AddFolder() {
  // The folder dialog, starting at the top of the file system's tree.
  platform::BrowseFolderRecord record;
  record.owner = this;
  record.title = kFolderTitle;
  record.flags = platform::kBifReturnOnlyFsDirs;
  record.path = std::string(kFolderPathBufferSize, '\0');
  record.maxPath = kFolderPathBufferSize;
  const bool chosen = platform::systemDialogs().browseForFolder(record);

  // The hint panel tells the user to wait.
  picText->show();
  lblText->setCaption(QString::fromLatin1(kSearchingCaption));

  std::vector<UnreadFolder> unread;
  if (chosen) {
    // Every file under the folder, gathered first and queued in one pass.
    unread = FindFiles(upToFirstNul(record.path), *lstAddFolder);
    const int count = lstAddFolder->count();
    for (int i = 0; i < count; ++i)
      if (QListWidgetItem* entry = lstAddFolder->item(i)) AppendToQueue(entryPath(*entry));
  } else {
    // No folder: the label goes for good.
    lblText->hide();
  }

  // The scratch list is emptied; the hint shows over an empty list only.
  lstAddFolder->clear();
  picText->setVisible(LV->topLevelItemCount() == 0);

  // Files the user may have expected but were left out, said once, over the queue as it now is.
  if (!unread.empty()) {
    platform::messageBoxes().show(unreadFoldersMessage(unread), platform::kAppTitle,
                                  platform::kMbOk | platform::kMbIconExclamation);
  }
}
