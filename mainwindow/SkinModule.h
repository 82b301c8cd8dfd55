// The skin module that start-up attaches: it gives the standard controls of Quorlin's windows one
// look on every desktop. The main window's face itself is the drawn skin picture.
#pragma once

class QWidget;

// Attaches the skin to the program: the standard controls take the Fusion style, whatever the
// desktop's own style is. Returns 1 when the style is in place, 0 when it is not available.
int SkinH_Attach();

// Gives the window the skin's translucent frame. The main window draws its own face and frame, so
// there is nothing to add; returns 0.
int SkinH_Aero(QWidget* window);
