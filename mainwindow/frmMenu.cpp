/*
 * Builds one hidden, frameless window that owns four popup menus and passes each item's trigger on
 * to the main window. forWindow creates this window on its first call and points it at the given
 * main window on every call, so the last window passed is the one the items talk to. Most items
 * write a command word into the main window's txtAction through send. Remove All instead calls the
 * main window's handler directly.
 */
#include "mainwindow/frmMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "mainwindow/frmMain.h"

namespace {

// Set by the first forWindow call; until then existing() returns nullptr.
frmMenu* carrier = nullptr;

}  // namespace

frmMenu& frmMenu::forWindow(frmMain& main) {
  // Never deleted: the carrier lives as long as the process.
  if (!carrier) carrier = new frmMenu;
  // This is set on every call, not only the first, so a later main window takes the menus over
  // from an earlier one.
  carrier->main_ = &main;
  return *carrier;
}

frmMenu* frmMenu::existing() { return carrier; }

// It has no parent, so it is a top-level window. It is hidden at once and serves only as the owner
// of the menus.
frmMenu::frmMenu() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("frmMenu");
  hide();

  menuFile = addTopMenu("menuFile", "File");
  menuAddaFile = addItem(menuFile, "menuAddaFile", "Add a File(&A)", &frmMenu::menuAddaFile_Click);
  menuAddaFolder =
      addItem(menuFile, "menuAddaFolder", "Add a Folder(&F)", &frmMenu::menuAddaFolder_Click);
  menuS = menuFile->addSeparator();
  menuS->setObjectName("menuS");
  menuExit = addItem(menuFile, "menuExit", "Exit(&E)", &frmMenu::menuExit_Click);

  menuOptions = addTopMenu("menuOptions", "Options");
  menuOption = addItem(menuOptions, "menuOption", "Options(&O)", &frmMenu::menuOption_Click);

  menuAbout = addTopMenu("menuAbout", "About");
  menuHelp = addItem(menuAbout, "menuHelp", "Help(&H)", &frmMenu::menuHelp_Click);
  menuA = addItem(menuAbout, "menuA", "About(&A)", &frmMenu::menuA_Click);

  menuRemove = addTopMenu("menuRemove", "Remove");
  menuRemoveSelected = addItem(menuRemove, "menuRemoveSelected", "Remove Selected",
                               &frmMenu::menuRemoveSelected_Click);
  menuRemoveAll = addItem(menuRemove, "menuRemoveAll", "Remove All", &frmMenu::menuRemoveAll_Click);
}

// The menu is parented to the carrier, so the carrier deletes it. It is added to no menu bar here.
QMenu* frmMenu::addTopMenu(const char* name, const char* caption) {
  auto* menu = new QMenu(QString::fromLatin1(caption), this);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// Gives the item a caption and an object name for lookup, and connects its triggered signal to the
// given member slot of the carrier.
QAction* frmMenu::addItem(QMenu* menu, const char* name, const char* caption,
                          void (frmMenu::*handler)()) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(QString::fromLatin1(name));
  connect(item, &QAction::triggered, this, handler);
  return item;
}

// Does nothing when no window was given, when that window has been destroyed (main_ is a QPointer,
// so it reads null then), or when the window has no txtAction.
void frmMenu::send(const char* word) {
  if (main_ && main_->txtAction) main_->txtAction->setText(QString::fromLatin1(word));
}

void frmMenu::menuAddaFile_Click() { send("AddaFile"); }
void frmMenu::menuAddaFolder_Click() { send("menuAddaFolder"); }
void frmMenu::menuExit_Click() { send("menuExit"); }
void frmMenu::menuOption_Click() { send("menuOption"); }
void frmMenu::menuHelp_Click() { send("menuHelp"); }
void frmMenu::menuA_Click() { send("A"); }
void frmMenu::menuRemoveSelected_Click() { send("RemoveSelected"); }

// Unlike the other items, this one writes no word and calls the main window's handler directly.
void frmMenu::menuRemoveAll_Click() {
  if (main_) main_->menuRemoveAll_Click();
}
