// Fonts that keep a caption drawn in bold within its label's width.
#pragma once

#include <QFont>
#include <QStringList>

// The font in which every caption, drawn bold, fits within width pixels: the font itself when it
// fits; else the same size with the first face like Tahoma on this machine in which it fits
// standing in for the font's own family (which stays first, the design's name); else
// the font's own face at the largest size that fits. Bold, underline and the rest are kept as
// they are. A face that the given font carries as a stand-in is dropped before fitting anew.
QFont fontFittingBold(const QFont& font, const QStringList& captions, int width);
