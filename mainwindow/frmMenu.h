// The hidden window that carries the four popup menus; each item hands its command word to the
// main window's command box.
#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class frmMain;

class frmMenu : public QWidget {
  Q_OBJECT

 public:
  // The one carrier, created hidden the first time it is asked for and kept until the process
  // ends; its items now talk to main.
  static frmMenu& forWindow(frmMain& main);
  // The carrier when it has been created; nullptr before.
  static frmMenu* existing();

  // The top menus and their items, under their design names.
  QMenu* menuFile = nullptr;
  QAction* menuAddaFile = nullptr;
  QAction* menuAddaFolder = nullptr;
  QAction* menuS = nullptr;  // the separator
  QAction* menuExit = nullptr;
  QMenu* menuOptions = nullptr;
  QAction* menuOption = nullptr;
  QMenu* menuAbout = nullptr;
  QAction* menuHelp = nullptr;
  QAction* menuA = nullptr;
  QMenu* menuRemove = nullptr;
  QAction* menuRemoveSelected = nullptr;
  QAction* menuRemoveAll = nullptr;

 public slots:
  // Each writes its command word into the main window's txtAction and does nothing else.
  void menuAddaFile_Click();
  void menuAddaFolder_Click();
  void menuExit_Click();
  void menuOption_Click();
  void menuHelp_Click();
  void menuA_Click();
  void menuRemoveSelected_Click();
  // Empties the main window's queue.
  void menuRemoveAll_Click();

 private:
  frmMenu();
  QMenu* addTopMenu(const char* name, const char* caption);
  QAction* addItem(QMenu* menu, const char* name, const char* caption, void (frmMenu::*handler)());
  void send(const char* word);

  QPointer<frmMain> main_;
};
