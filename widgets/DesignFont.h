// The fonts of both windows and the skin: Tahoma, or a close sans-serif where Tahoma is missing.
#pragma once

#include <QFont>

// A font of the family "Tahoma" at the given size in points. Where the machine has no Tahoma, the
// family is substituted (once per process) by a narrow sans-serif of similar width, so that sizes
// in points stay as designed and texts fit their controls.
QFont designFont(double points, bool bold = false, bool underline = false);

// The same family at a size in pixels: text painted into a picture keeps its size in the
// picture's pixels whatever the screen's dots per inch.
QFont designPixelFont(int pixels, bool bold = false);

// Puts the substitution for Tahoma in place when the machine lacks it; later calls do nothing.
void installDesignFontSubstitution();
