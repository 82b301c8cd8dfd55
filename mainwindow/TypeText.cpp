#include "mainwindow/TypeText.h"

#include <QList>

namespace {

// The last n characters (code points, so a letter outside the basic plane is never cut in half).
QString lastCharacters(const QString& text, qsizetype n) {
  const QList<uint> points = text.toUcs4();
  const qsizetype from = points.size() > n ? points.size() - n : 0;
  const QList<uint> tail = points.mid(from);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(tail.constData()), tail.size());
}

}  // namespace

QString TypeText(const QString& path) {
  if (lastCharacters(path, 4).toUpper() == u"FLAC") return QStringLiteral("FLAC");
  return lastCharacters(path, 3).toUpper();
}
