// frmMain: the toolbar, the popup menus, the command channel and the folder walk.
#include "mainwindow/frmMain.h"

void frmMain::connectMenuHandlers() {}

void frmMain::imgToolbar_Click(int) {}
void frmMain::imgMenu_Click(int) {}
void frmMain::txtAction_Change() {}
void frmMain::AddFolder() {}
