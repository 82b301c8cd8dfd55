/*
 * Builds the skin's hover pictures by holder name. A holder in the lit table crops the background
 * at its button's place and repaints that button's face, through SkinFaces, over a lighter rounded
 * highlight. Menu titles and small buttons get a rounded text button on the working area's colour.
 * Any other name gives a null image.
 */
#include <QPainter>

#include "resources/Skin.h"
#include "resources/SkinFaces.h"
#include "resources/SkinGeometry.h"
#include "resources/SkinPalette.h"
#include "widgets/DesignFont.h"

namespace skin {
namespace {

namespace pal = skin::palette;

// A button's face on a lighter rounded highlight, over the background it lies on.
QImage litFace(const QString& button, QSize size) {
  Face face;
  // Every button named in holderPicture's lit table appears in faceOf's table, so face is set
  // here.
  faceOf(button, &face);
  const QRectF place = controlRect(button);
  // The crop starts at the button's top-left but takes the holder's size. For Convert that is 185
  // x 88, inside its 187 x 91 place.
  QImage image = background().copy(QRect(place.topLeft().toPoint(), size));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF box(0, 0, size.width(), size.height());
  // Convert needs no band highlight: its lit variant redraws the whole button with a brighter
  // gradient.
  if (face == Face::Convert) {
    drawFace(p, face, box, true);
    return image;
  }
  // The radius is 2.5 for the 13 px title-bar buttons and 7 for the larger toolbar buttons.
  const double radius = size.width() < 20 ? 2.5 : 7.0;
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kBandLit);
  // The half-pixel inset keeps the antialiased edge inside the image.
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  drawFace(p, face, box);
  return image;
}

// A small text button on the working area's colour: the hidden buttons' looks.
QImage textButton(QSize size, const QString& text, const QColor& fill, const QColor& ink,
                  int pixels) {
  // The image is opaque. It is filled with the surface colour so that the rounded corners show the
  // working area.
  QImage image(size, QImage::Format_RGB32);
  image.fill(pal::kSurface);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
  p.setPen(ink);
  p.setFont(designPixelFont(pixels));
  p.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter, text);
  return image;
}

}  // namespace

QImage holderPicture(const QString& holder) {
  static const struct {
    const char* holder;
    const char* button;  // the button whose face it lights
    int width, height;
  } lit[] = {
      {"imgButtonData(0)", "imgToolbar(0)", 48, 57}, {"imgButtonData(1)", "imgToolbar(1)", 60, 60},
      {"imgButtonData(2)", "imgToolbar(2)", 60, 60}, {"imgButtonData(3)", "imgToolbar(3)", 60, 60},
      {"imgButtonData(4)", "imgToolbar(4)", 60, 60}, {"imgButtonData(6)", "imgToolbar(6)", 68, 60},
      {"imgConvertData", "imgConvert", 185, 88},     {"imgMinLight", "imgMin", 13, 13},
      {"imgExitLight", "imgExit", 13, 13},
  };
  // The lit table is searched first, then the menu table, then the single names. A name not found
  // in any of them falls through to the null image.
  for (const auto& l : lit)
    if (holder == QLatin1String(l.holder)) return litFace(l.button, QSize(l.width, l.height));

  static const struct {
    const char* holder;
    int width, height;
    const char* text;
  } menus[] = {
      {"imgMenuData(0)", 40, 15, "File"},
      {"imgMenuData(1)", 59, 15, "Options"},
      {"imgMenuData(2)", 51, 15, "About"},
  };
  for (const auto& m : menus)
    if (holder == QLatin1String(m.holder))
      return textButton(QSize(m.width, m.height), m.text, pal::kMenuLit, pal::kCaption, 10);

  if (holder == QLatin1String("imgBrowseLight"))
    return textButton(QSize(42, 22), "Browse", pal::kMenuLit, pal::kCaption, 10);
  if (holder == QLatin1String("imgBrowseDark"))
    return textButton(QSize(42, 22), "Browse", pal::kBand, pal::kGlyph, 10);
  if (holder == QLatin1String("imgHelpLight"))
    return textButton(QSize(12, 17), "?", pal::kMenuLit, pal::kCaption, 11);
  // With empty text, the result is a plain rounded square in the fill colour.
  if (holder == QLatin1String("imgButtonLight"))
    return textButton(QSize(18, 18), "", pal::kMenuLit, pal::kCaption, 10);
  if (holder == QLatin1String("imgButton"))
    return textButton(QSize(18, 18), "", pal::kRule, pal::kCaption, 10);
  return {};
}

}  // namespace skin
