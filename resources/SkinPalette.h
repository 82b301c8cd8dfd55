// The skin's colours and fonts in one place, so that a change of colour is one edit.
#pragma once

#include <QColor>

namespace skin::palette {

inline const QColor kSurface{238, 242, 245};      // the working area
inline const QColor kTitleStrip{38, 57, 69};      // behind the minimise and close buttons
inline const QColor kBand{48, 70, 84};            // behind the toolbar
inline const QColor kBandLit{76, 104, 122};       // a hovered button on the band
inline const QColor kGlyph{242, 246, 248};        // glyphs on the band
inline const QColor kBandCaption{200, 214, 222};  // captions under the toolbar glyphs
inline const QColor kCaption{58, 71, 82};         // captions on the working area
inline const QColor kAccent{46, 134, 193};        // the Convert button, the progress bar, the icon
inline const QColor kAccentLit{74, 160, 216};
inline const QColor kAccentDark{28, 94, 140};
inline const QColor kTrack{214, 221, 227};  // the empty progress track
inline const QColor kTrackShadow{160, 172, 181};
inline const QColor kRule{208, 216, 222};     // thin separating lines
inline const QColor kMenuLit{214, 228, 238};  // a hovered menu title or small button

}  // namespace skin::palette
