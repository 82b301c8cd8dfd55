// The main window's design: every control with its kind, place in twips, font, texts and state.
#pragma once

#include "widgets/ControlDesign.h"

// The main window's design: 10830 x 7260 twips, Tahoma 9 pt, and every control in creation order
// (a control created later lies in front of those before it).
const WindowDesign& designLayout();
