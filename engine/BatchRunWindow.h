// What the batch run needs of the main window beyond the conversion itself: the busy bar, the
// drop area and the controls that come back at the end of a run. frmMain implements it, tests
// fake it.
#pragma once

#include "engine/ConversionWindow.h"

class BatchRunWindow : public ConversionWindow {
 public:
  // Switches the busy-bar timer Timer2 on or off. While it is on, the window animates imgPB on
  // every tick; switching it off leaves the bar where it stands.
  virtual void setTimer2Enabled(bool enabled) = 0;

  // Shows or hides the drop area picDrag.
  virtual void setPicDragVisible(bool visible) = 0;

  // Enables the controls a run closed, in exactly this order: lblFeed, imgAdd, imgRemove,
  // imgStart, imgBrowse, imgConvert, then every member of imgToolbar in ascending index order,
  // then imgMenu 0, 1 and 2. Enabling a control that is already enabled changes nothing.
  virtual void enableControlsAfterRun() = 0;
};
