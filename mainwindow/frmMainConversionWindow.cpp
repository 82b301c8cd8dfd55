/*
 * Adapts frmMain's widgets to the BatchRunWindow interface that the conversion engine drives
 * during a run. Each override reads or writes one widget of the window held by reference. The
 * engine reads the choice lists, output folder and queue, and drops the first queue entry and list
 * row in step. It also drives the busy bar through Timer2 and re-enables the controls at the end.
 */
#include "mainwindow/frmMainConversionWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMain.h"
#include "widgets/ClickLabel.h"
#include "widgets/PathText.h"
#include "widgets/PictureButton.h"

namespace {

// The nullptr after the switch is reached only for a value outside the four enumerators.
QComboBox* listOf(const frmMain& w, ConversionWindow::Choice list) {
  switch (list) {
    case ConversionWindow::Choice::cmbOF:
      return w.cmbOF;
    case ConversionWindow::Choice::cmbBR:
      return w.cmbBR;
    case ConversionWindow::Choice::cmbR:
      return w.cmbR;
    case ConversionWindow::Choice::cmbChannel:
      return w.cmbChannel;
  }
  return nullptr;
}

}  // namespace

int frmMainConversionWindow::choicePosition(Choice list) const {
  return listOf(window_, list)->currentIndex();
}

std::string frmMainConversionWindow::choiceText(Choice list) const {
  const QComboBox* box = listOf(window_, list);
  // A box with no current item (index -1) gives an empty string rather than its text.
  return box->currentIndex() < 0 ? std::string() : box->currentText().toStdString();
}

std::string frmMainConversionWindow::txtPathText() const {
  return window_.txtPath->text().toStdString();
}

int frmMainConversionWindow::lstFileCount() const { return window_.lstFile->count(); }

std::string frmMainConversionWindow::lstFileEntry(int index) const {
  const QListWidgetItem* entry = window_.lstFile->item(index);
  // An index out of range gives a null item and so an empty string.
  return entry ? entryPath(*entry) : std::string();
}

// takeItem hands the detached item to the caller, so delete frees it; on an empty list it returns
// null, which delete ignores.
void frmMainConversionWindow::lstFileRemoveFirst() { delete window_.lstFile->takeItem(0); }

void frmMainConversionWindow::LVRemoveFirstRow() { delete window_.LV->takeTopLevelItem(0); }

void frmMainConversionWindow::setImgPBWidth(float twips) { window_.setImgPBWidth(twips); }

void frmMainConversionWindow::setLblPBCaption(const std::string& caption) {
  window_.lblPB->setCaption(QString::fromStdString(caption));
}

void frmMainConversionWindow::setTimer2Enabled(bool enabled) {
  // Switching on a timer that is on already does not restart its interval.
  if (!enabled) {
    window_.Timer2->stop();
  } else if (!window_.Timer2->isActive()) {
    window_.Timer2->start();
  }
}

void frmMainConversionWindow::setPicDragVisible(bool visible) {
  window_.picDrag->setVisible(visible);
}

void frmMainConversionWindow::enableControlsAfterRun() {
  // Includes the controls imgStart_Click switched off.
  ClickLabel* const inOrder[] = {window_.lblFeed,  window_.imgAdd,    window_.imgRemove,
                                 window_.imgStart, window_.imgBrowse, window_.imgConvert};
  for (ClickLabel* control : inOrder) control->setEnabled(true);
  for (auto& [index, button] : window_.imgToolbar) button->setEnabled(true);  // ascending index
  // Only menu indices 0 to 2 are touched, and a missing one is skipped.
  for (int index : {0, 1, 2}) {
    if (auto it = window_.imgMenu.find(index); it != window_.imgMenu.end())
      it->second->setEnabled(true);
  }
}
