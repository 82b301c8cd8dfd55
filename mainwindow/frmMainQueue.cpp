// frmMain's file queue: lstFile and LV kept in step by every way of adding and removing files, and
// the hint panel over the list.
#include <QListWidget>
#include <QMimeData>
#include <QTreeWidgetItem>
#include <QUrl>
#include <exception>

#include "dialogs/CCommonDialogs.h"
#include "dialogs/COMDLG.h"
#include "mainwindow/HintCaptions.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/TypeText.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageLoop.h"
#include "platform/SystemDialogs.h"
#include "shared/SharedSettings.h"
#include "widgets/ClickLabel.h"
#include "widgets/PathText.h"

namespace {

// The open dialog's file types: 14 description and pattern pairs.
const char kOpenFilter[] =
    "FLAC Files(*.flac)|*.flac|MPEG4 Files(*.mp4)|*.mp4|AVI Files(*.avi)|*.avi|MPG "
    "Files(*.mpg)|*.mpg|WMV Files(*.wmv)|*.wmv|Flash Video(*.flv)|*.flv|QuickTime "
    "Format(*.mov)|*.mov|DVD VOB(*.vob)|*.vob|Real Video(*.rm)|*.rm|3GP Video(*.3gp)|*.3gp|MP3 "
    "Audio(*.mp3)|*.mp3|WAVE Files(*.wav)|*.wav|WMA Audio(*.wma)|*.wma|All Media "
    "Formats(*.*)|*.*";

const char kOpenTitle[] = "Open Files";

}  // namespace

std::string frmMain::ParsePath(const std::string& sPathIn) {
  const size_t slash = sPathIn.rfind('/');
  return slash == std::string::npos ? std::string() : sPathIn.substr(0, slash + 1);
}

void frmMain::AppendToQueue(const std::string& path) {
  // The entry keeps the path's bytes for the run; the row shows its text and the type text of
  // that. The row has both texts before it joins the list, so the view hears of it once.
  const QString shown = pathText(path);
  lstFile->addItem(pathEntry(path));
  LV->addTopLevelItem(new QTreeWidgetItem(QStringList{shown, TypeText(shown)}));
}

void frmMain::imgAdd_Click() {
  CCommonDialogs* cd = shared::CD;
  if (!cd) return;  // start-up has not run: there is no dialog to show
  // The dialog's file name, types, title and the folder last used.
  cd->setFileName(QString());
  cd->setFilter(QString::fromLatin1(kOpenFilter));
  cd->setTitle(QString::fromLatin1(kOpenTitle));
  if (!LastFolder.empty()) cd->setPath(pathText(LastFolder));

  // A cancelled (or failed) dialog changes nothing.
  bool confirmed = false;
  try {
    confirmed = cd->ShowOpen();
  } catch (const std::exception&) {
    confirmed = false;
  }
  if (!confirmed) return;

  // One file per dialog.
  const std::string chosen = pathBytes(cd->FileName());
  if (!chosen.empty()) {
    LastFolder = ParsePath(chosen);
    AppendToQueue(chosen);
  }

  // The hint panel shows over an empty list only.
  picText->setVisible(LV->topLevelItemCount() == 0);
}

void frmMain::picDrag_Click() {
  const QString chosen =
      OpenFileDialog(this, QString::fromLatin1(kOpenTitle), QString(), QStringLiteral("*.*|*.*"),
                     platform::kOfnLongNames | platform::kOfnNoChangeDir);
  if (!chosen.isEmpty()) AppendToQueue(pathBytes(chosen));
  // As the other ways of adding do, the hint no longer covers a list that holds files.
  if (lstFile->count() > 0) picText->hide();
}

void frmMain::appendDroppedFiles(const QMimeData* Data) {
  if (!Data || !Data->hasUrls()) return;  // no file list: nothing to add
  for (const QUrl& url : Data->urls())
    if (url.isLocalFile()) AppendToQueue(localFilePath(url));  // folders too; nothing is walked
}

void frmMain::LV_OLEDragDrop(const QMimeData* Data) {
  // The list view has answered with the copy action. The dropped files.
  appendDroppedFiles(Data);
  // Then the hint goes once the queue holds files, whatever was dropped.
  if (lstFile->count() > 0) {
    platform::messageLoop().processPending();
    picText->hide();
  }
}

void frmMain::picDrag_OLEDragDrop(const QMimeData* Data) {
  appendDroppedFiles(Data);
  if (lstFile->count() > 0) {
    platform::messageLoop().processPending();
    picText->hide();
  }
}

void frmMain::imgRemove_Click() {
  // The selected row i (from 1) and lstFile entry i - 1.
  if (LV->topLevelItemCount() >= 1) {
    const QList<QTreeWidgetItem*> selected = LV->selectedItems();
    if (!selected.isEmpty()) {
      const int i = LV->indexOfTopLevelItem(selected.first()) + 1;
      if (i >= 1) {
        delete LV->takeTopLevelItem(i - 1);
        delete lstFile->takeItem(i - 1);
      }
    }
  }
  // The hint comes back over an empty list, with the caption it last had.
  if (LV->topLevelItemCount() == 0) picText->show();
}

void frmMain::menuRemoveAll_Click() {
  // One row at a time, other handlers running in between. The list is laid out and drawn once
  // at the end, not after every row.
  const int n = LV->topLevelItemCount();
  const bool held = LV->layoutHeld();  // a handler running inside may already hold it
  LV->holdLayout(true);
  for (int k = 0; k < n; ++k) {
    delete LV->takeTopLevelItem(0);
    lstFile->clear();
    platform::messageLoop().processPending();
  }
  LV->holdLayout(held);
  // The hint panel with its design caption.
  picText->show();
  lblText->setCaption(QString::fromLatin1(kHintCaption));
}
