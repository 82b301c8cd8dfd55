// frmMain: window chrome, the output folder and the links.
#include "mainwindow/frmMain.h"

void frmMain::connectChromeHandlers() {}

void frmMain::imgMin_Click() {}
void frmMain::cmdBrowse_Click() {}
void frmMain::imgBrowse_Click() {}
void frmMain::imgHelp_Click() {}
void frmMain::lblWeb_Click() {}
void frmMain::lblFeed_Click() {}
