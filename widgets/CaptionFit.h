// Fonts that keep a caption within its label's width.
#pragma once

#include <QFont>
#include <QStringList>

// The font in which every caption fits within width pixels: the font itself when it fits; else
// the same face, weight and size drawn narrower (a stretch down to 70 %); else, that narrow, the
// largest size that fits. A stretch that the given font carries is dropped before fitting anew.
QFont fontFitting(const QFont& font, const QStringList& captions, int width);
