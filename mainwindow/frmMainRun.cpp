// frmMain: starting a run, the run itself, and the exit.
#include "mainwindow/frmMain.h"

void frmMain::connectRunHandlers() {}

void frmMain::imgStart_Click() {}
void frmMain::imgConvert_Click() {}
void frmMain::Timer1_Timer() {}
void frmMain::Timer2_Timer() {}
void frmMain::ConvertFiles() {}
void frmMain::imgExit_Click() {}
