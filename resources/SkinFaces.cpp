/*
 * Paints the skin's button faces with QPainter. drawFace draws the minimise line, the close cross
 * and the Convert button straight into the box, and hands every other face to drawToolbarFace.
 * drawToolbarFace maps the box onto a 24-unit glyph square, draws that face's shapes, then
 * restores the painter and writes the caption below in box coordinates. faceOf turns a control's
 * design name into its Face by scanning a fixed table, so callers look the face up first and then
 * draw it.
 */
#include "resources/SkinFaces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>

#include "resources/SkinPalette.h"
#include "widgets/DesignFont.h"

namespace skin {
namespace {

namespace pal = skin::palette;

constexpr double kCaptionHeight = 14.0;  // the caption line under a toolbar glyph

QPen glyphPen(double width = 1.8) {
  return QPen(pal::kGlyph, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Glyphs are drawn in a 24 x 24 unit square centred on the origin.
void beginGlyph(QPainter& p, const QRectF& box) {
  // The glyph square fits the space above the caption. For a 60 x 60 box: captionless is 46, size
  // is min(60, 46) x 0.62 = 28.52, the origin sits at top + 25, and the scale is about 1.19.
  const double captionless = box.height() - kCaptionHeight;
  const double size = std::min(box.width(), captionless) * 0.62;
  p.translate(box.center().x(), box.top() + captionless / 2.0 + 2.0);
  p.scale(size / 24.0, size / 24.0);
}

void drawCaption(QPainter& p, const QRectF& box, const QString& text) {
  p.setPen(pal::kBandCaption);
  p.setFont(designPixelFont(10));
  // The line is widened 4 px on each side, so a caption wider than a narrow box (48 px for Add)
  // still centres without clipping. It sits 1 px above the box's bottom.
  const QRectF line(box.left() - 4, box.bottom() - kCaptionHeight - 1, box.width() + 8,
                    kCaptionHeight);
  p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, text);
}

// A round badge with a plus or a minus, at (x, y) in glyph units.
void drawBadge(QPainter& p, double x, double y, bool plus) {
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kGlyph);
  p.drawEllipse(QPointF(x, y), 6.0, 6.0);
  // The strokes use the band colour, so the minus and the plus read as cut out of the filled disc.
  p.setPen(QPen(pal::kBand, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x - 3.2, y), QPointF(x + 3.2, y));
  if (plus) p.drawLine(QPointF(x, y - 3.2), QPointF(x, y + 3.2));
}

void drawDocument(QPainter& p) {
  QPainterPath page;
  page.moveTo(-8, -11);
  page.lineTo(3, -11);
  page.lineTo(8, -6);
  page.lineTo(8, 11);
  page.lineTo(-8, 11);
  page.closeSubpath();
  p.setPen(glyphPen());
  p.setBrush(Qt::NoBrush);
  p.drawPath(page);
  p.drawPolyline(QPolygonF({QPointF(3, -11), QPointF(3, -6), QPointF(8, -6)}));
  p.setPen(glyphPen(1.4));
  for (double y : {-3.0, 1.0, 5.0}) p.drawLine(QPointF(-4.5, y), QPointF(2.0, y));
}

void drawFolder(QPainter& p) {
  QPainterPath folder;
  folder.moveTo(-12, -8);
  folder.lineTo(-5, -8);
  folder.lineTo(-3, -5);
  folder.lineTo(12, -5);
  folder.lineTo(12, 9);
  folder.lineTo(-12, 9);
  folder.closeSubpath();
  p.setPen(glyphPen());
  p.setBrush(Qt::NoBrush);
  p.drawPath(folder);
  p.drawLine(QPointF(-12, -1), QPointF(12, -1));
}

void drawGear(QPainter& p) {
  QPainterPath gear;
  const int teeth = 8;
  // Each tooth is a rounded rectangle from y -12 to -6, rotated in 45-degree steps. The body's
  // radius of 8.5 overlaps the teeth's inner ends.
  for (int i = 0; i < teeth; ++i) {
    const double a = i * 2.0 * M_PI / teeth;
    QPainterPath tooth;
    tooth.addRoundedRect(QRectF(-2.6, -12, 5.2, 6), 1.0, 1.0);
    gear.addPath(QTransform().rotateRadians(a).map(tooth));
  }
  gear.addEllipse(QPointF(0, 0), 8.5, 8.5);
  // Simplifying merges the overlapping teeth and body into one outline before the hole is
  // subtracted.
  gear = gear.simplified();
  QPainterPath hole;
  hole.addEllipse(QPointF(0, 0), 3.5, 3.5);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kGlyph);
  p.drawPath(gear.subtracted(hole));
}

void drawHelp(QPainter& p) {
  p.setPen(glyphPen());
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), 11, 11);
  p.setFont(designPixelFont(16, true));
  p.setPen(pal::kGlyph);
  p.drawText(QRectF(-10, -11, 20, 22), Qt::AlignCenter, "?");
}

void drawPower(QPainter& p) {
  p.setPen(glyphPen(2.2));
  p.setBrush(Qt::NoBrush);
  // An open ring with a bar through its gap at the top.
  p.drawArc(QRectF(-10, -9, 20, 20), 125 * 16, -250 * 16);
  // The ring's rectangle is centred on (0, 1) with radius 10, so the bar runs from above the
  // ring's top (y -9) to just above its centre.
  p.drawLine(QPointF(0, -12), QPointF(0, -1));
}

void drawToolbarFace(QPainter& p, Face face, const QRectF& box) {
  // Indexed by the face's enum value. Only the first six faces (AddFile to Exit) reach this
  // function, and they match this order.
  static const char* const captions[] = {"Add", "Folder", "Remove", "Options", "Help", "Exit"};
  // Saving here lets the restore drop the glyph transform before the caption is drawn in unscaled
  // box coordinates.
  p.save();
  beginGlyph(p, box);
  switch (face) {
    case Face::AddFile:
      drawDocument(p);
      // The badge sits at the page's lower right. The folder reaches x 12 instead of 8, so its
      // badge moves to x 9.
      drawBadge(p, 7, 8, true);
      break;
    case Face::AddFolder:
      drawFolder(p);
      drawBadge(p, 9, 8, true);
      break;
    case Face::Remove:
      drawDocument(p);
      drawBadge(p, 7, 8, false);
      break;
    case Face::Options:
      drawGear(p);
      break;
    case Face::Help:
      drawHelp(p);
      break;
    case Face::Exit:
      drawPower(p);
      break;
    default:
      break;
  }
  p.restore();
  drawCaption(p, box, captions[static_cast<int>(face)]);
}

void drawConvert(QPainter& p, const QRectF& box, bool lit) {
  const QRectF button = box.adjusted(3, 3, -3, -4);
  QLinearGradient fill(button.topLeft(), button.bottomLeft());
  // lit moves the gradient one step brighter. Unlit runs from kAccentLit to kAccent; lit runs from
  // kAccentLit lightened by 10 % down to kAccentLit.
  fill.setColorAt(0.0, lit ? pal::kAccentLit.lighter(110) : pal::kAccentLit);
  fill.setColorAt(1.0, lit ? pal::kAccentLit : pal::kAccent);
  p.setPen(QPen(pal::kAccentDark, 1.0));
  p.setBrush(fill);
  p.drawRoundedRect(button, 14, 14);

  const QFont font = designPixelFont(21, true);
  p.setFont(font);
  p.setPen(Qt::white);
  // The text box loses 22 px on the right to leave room for the arrow, so the word centres in the
  // space that remains.
  const QRectF textBox = button.adjusted(0, 0, -22, 0);
  p.drawText(textBox, Qt::AlignCenter, "Convert");
  // A small arrow after the word.
  const double w = QFontMetricsF(font).horizontalAdvance("Convert");
  // The word's right edge is half its advance past the text box's centre. The arrow starts 10 px
  // beyond that edge and is 14 px long.
  const double x = textBox.center().x() + w / 2.0 + 10.0;
  const double y = button.center().y();
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(x, y), QPointF(x + 14, y));
  p.drawPolyline(QPolygonF({QPointF(x + 8, y - 6), QPointF(x + 14, y), QPointF(x + 8, y + 6)}));
}

}  // namespace

void drawFace(QPainter& p, Face face, const QRectF& box, bool lit) {
  p.save();
  // The hints are set after save(), so the closing restore() undoes them for the caller.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  switch (face) {
    case Face::Minimise:
      p.setPen(QPen(pal::kGlyph, 2.0, Qt::SolidLine, Qt::FlatCap));
      // The minimise mark is a 2 px flat-capped line, 4 px above the box's bottom and inset 3 px
      // at each end.
      p.drawLine(QPointF(box.left() + 3, box.bottom() - 4.0),
                 QPointF(box.right() - 3, box.bottom() - 4.0));
      break;
    case Face::Close:
      p.setPen(QPen(pal::kGlyph, 1.7, Qt::SolidLine, Qt::RoundCap));
      // The close mark is two diagonals, each inset 3 px from its corners.
      p.drawLine(box.topLeft() + QPointF(3, 3), box.bottomRight() - QPointF(3, 3));
      p.drawLine(box.topRight() + QPointF(-3, 3), box.bottomLeft() + QPointF(3, -3));
      break;
    case Face::Convert:
      drawConvert(p, box, lit);
      break;
    default:
      drawToolbarFace(p, face, box);
      break;
  }
  p.restore();
}

// The comparison is exact and case-sensitive. With no match, *face is left untouched and false is
// returned. face must point to valid storage.
bool faceOf(const QString& control, Face* face) {
  static const struct {
    const char* name;
    Face face;
  } faces[] = {
      {"imgToolbar(0)", Face::AddFile}, {"imgToolbar(6)", Face::AddFolder},
      {"imgToolbar(1)", Face::Remove},  {"imgToolbar(2)", Face::Options},
      {"imgToolbar(3)", Face::Help},    {"imgToolbar(4)", Face::Exit},
      {"imgMin", Face::Minimise},       {"imgExit", Face::Close},
      {"imgConvert", Face::Convert},
  };
  for (const auto& f : faces) {
    if (control == QLatin1String(f.name)) {
      *face = f.face;
      return true;
    }
  }
  return false;
}

}  // namespace skin
