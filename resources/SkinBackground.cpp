#include <QPainter>

#include "resources/Skin.h"
#include "resources/SkinFaces.h"
#include "resources/SkinGeometry.h"
#include "resources/SkinPalette.h"
#include "widgets/DesignFont.h"

namespace skin {
namespace {

namespace pal = skin::palette;

constexpr int kWidth = 725;
constexpr int kHeight = 488;
// The visible panel: columns 2..721, rows 2..483.
constexpr int kLeft = 2, kTop = 2, kRight = 721, kBottom = 483;
constexpr int kBandTop = 24, kBandBottom = 92;  // the toolbar band, rows 24..92
constexpr int kCaptionPixels = 11;              // the field captions' text

void drawCaption(QPainter& p, int x, int controlTop, const QString& text) {
  p.setPen(pal::kCaption);
  p.setFont(designPixelFont(kCaptionPixels));
  p.drawText(QRectF(x + 1, controlTop - 16, 220, 14), Qt::AlignLeft | Qt::AlignBottom, text);
}

void drawPanel(QPainter& p) {
  p.fillRect(QRect(kLeft, kTop, kRight - kLeft + 1, kBottom - kTop + 1), pal::kSurface);
  p.fillRect(QRect(kLeft, kTop, kRight - kLeft + 1, kBandTop - kTop), pal::kTitleStrip);
  p.fillRect(QRect(kLeft, kBandTop, kRight - kLeft + 1, kBandBottom - kBandTop + 1), pal::kBand);

  // The program's name in the band, right of the toolbar.
  p.setPen(pal::kGlyph);
  p.setFont(designPixelFont(29, true));
  const QRectF nameBox(470, kBandTop + 6, 236, 38);
  p.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter, "Quorlin");
  p.setPen(pal::kBandCaption);
  p.setFont(designPixelFont(11));
  p.drawText(QRectF(470, kBandTop + 44, 236, 16), Qt::AlignRight | Qt::AlignVCenter,
             "Audio Converter");
}

void drawFaces(QPainter& p) {
  for (const QString& name : drawnControls()) {
    Face face;
    if (!faceOf(name, &face)) continue;
    QRectF box = controlRect(name);
    // The Convert face fills its hover picture's size from the button's top-left corner, so that
    // the lit picture lies exactly over it.
    if (face == Face::Convert) box.setSize(QSizeF(185, 88));
    drawFace(p, face, box);
  }
}

void drawCaptions(QPainter& p) {
  drawCaption(p, 488, 180, "Output Format");
  drawCaption(p, 488, 226, "Bitrate (kbps)");
  drawCaption(p, 606, 226, "Sample Rate (Hz)");
  drawCaption(p, 488, 270, "Channels");
  drawCaption(p, 490, 316, "Output Folder");
  drawCaption(p, 17, 148, "Files");
  // The progress bar's caption, left of its track.
  p.setPen(pal::kCaption);
  p.setFont(designPixelFont(kCaptionPixels));
  p.drawText(QRectF(17, 434, 90, 15), Qt::AlignLeft | Qt::AlignVCenter, "Progress");
}

void drawRules(QPainter& p) {
  p.setPen(pal::kRule);
  p.drawLine(480, 112, 480, 448);  // between the list and the choices
  p.drawLine(14, 456, 709, 456);   // above the links
}

// A 1-pixel border just outside the list of files.
void drawListBorder(QPainter& p) {
  const QRect list = controlRect("LV").toRect();
  p.setPen(pal::kTrackShadow);
  p.setBrush(Qt::NoBrush);
  p.drawRect(list.adjusted(-1, -1, 0, 0));
}

void drawProgressTrack(QPainter& p) {
  const QRect track = controlRect("imgPB").toRect();  // 113, 435, 361 x 13
  p.fillRect(track, pal::kTrack);
  p.setPen(pal::kTrackShadow);
  p.drawLine(track.topLeft() - QPoint(1, 1), track.topRight() + QPoint(1, -1));
  p.drawLine(track.topLeft() - QPoint(1, 1), track.bottomLeft() + QPoint(-1, 1));
  p.setPen(Qt::white);
  p.drawLine(track.bottomLeft() + QPoint(-1, 1), track.bottomRight() + QPoint(1, 1));
  p.drawLine(track.topRight() + QPoint(1, 0), track.bottomRight() + QPoint(1, 1));
}

// The key colour, pixel for pixel, then a darker line along the inside of the margin.
void cutMargins(QImage& image) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (isKeyPixel(x, y)) image.setPixel(x, y, kKeyColour);
  const QImage cut = image.copy();
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      if (isKeyPixel(x, y)) continue;
      const bool edge = isKeyPixel(x - 1, y) || isKeyPixel(x + 1, y) || isKeyPixel(x, y - 1) ||
                        isKeyPixel(x, y + 1);
      if (edge) image.setPixel(x, y, QColor(cut.pixel(x, y)).darker(150).rgb());
    }
  }
}

QImage drawBackground() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kKeyColour);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawPanel(p);
    drawRules(p);
    drawCaptions(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawListBorder(p);
    drawProgressTrack(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawFaces(p);
  }
  cutMargins(image);
  return image;
}

}  // namespace

bool isKeyPixel(int x, int y) {
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return true;
  // The stepped corners: two more pixels in the first visible row, one more in the second.
  const int fromEdge = std::min(y - kTop, kBottom - y);  // 0 in the first visible row
  const int cut = fromEdge == 0 ? 2 : fromEdge == 1 ? 1 : 0;
  return x < kLeft + cut || x > kRight - cut;
}

const QImage& background() {
  static const QImage image = drawBackground();
  return image;
}

QBitmap colourKeyMask(const QImage& picture) {
  return QBitmap::fromImage(picture.createMaskFromColor(kKeyColour, Qt::MaskInColor));
}

}  // namespace skin
