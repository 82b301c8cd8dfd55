#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextBoundaryFinder>
#include <vector>

namespace platform {
namespace {

// A run of this many characters without a blank may not fit a line of a box (about 500 pixels,
// some 70 characters); a shorter one always does, and is left as it is.
constexpr int kLongRun = 30;

constexpr QChar kZeroWidthSpace(0x200B);

// The text's characters as the user sees them (a letter with its accents is one), so that no
// break ever comes between the parts of one.
std::vector<QStringView> characters(const QString& text) {
  std::vector<QStringView> found;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
    found.push_back(QStringView(text).mid(start, end - start));
    start = end;
  }
  return found;
}

bool isBlank(QStringView character) { return character.size() == 1 && character[0].isSpace(); }

// Appends one run of characters without a blank: as it is when it is short; otherwise with a
// break allowed after each "/", and after every character of a part between two "/" that is long.
void appendRun(const std::vector<QStringView>& run, QString& out) {
  if (static_cast<int>(run.size()) <= kLongRun) {
    for (QStringView character : run) out += character;
    return;
  }
  size_t partStart = 0;
  for (size_t i = 0; i <= run.size(); ++i) {
    const bool slash = i < run.size() && run[i] == u"/";
    if (i < run.size() && !slash) continue;
    // The part from partStart up to i, then the "/" that ends it.
    const bool longPart = static_cast<int>(i - partStart) > kLongRun;
    for (size_t k = partStart; k < i; ++k) {
      out += run[k];
      if (longPart && k + 1 < i) out += kZeroWidthSpace;
    }
    if (slash) {
      out += run[i];
      if (i + 1 < run.size()) out += kZeroWidthSpace;
    }
    partStart = i + 1;
  }
}

}  // namespace

QString breakableText(const QString& text) {
  QString out;
  std::vector<QStringView> run;
  for (QStringView character : characters(text)) {
    if (!isBlank(character)) {
      run.push_back(character);
      continue;
    }
    appendRun(run, out);
    run.clear();
    out += character;
  }
  appendRun(run, out);
  return out;
}

std::unique_ptr<QMessageBox> makeMessageBox(const std::string& text, const std::string& title,
                                            int style) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (style & 0x70) {
    case kMbIconStop:
      icon = QMessageBox::Critical;
      break;
    case kMbIconQuestion:
      icon = QMessageBox::Question;
      break;
    case kMbIconExclamation:
      icon = QMessageBox::Warning;
      break;
    case kMbIconInformation:
      icon = QMessageBox::Information;
      break;
  }
  auto box = std::make_unique<QMessageBox>(icon, QString::fromStdString(title),
                                           breakableText(QString::fromStdString(text)),
                                           QMessageBox::Ok, QApplication::activeWindow());
  box->setTextFormat(Qt::PlainText);
  return box;
}

int QtMessageBoxes::show(const std::string& text, const std::string& title, int style) {
  makeMessageBox(text, title, style)->exec();
  return kIdOk;
}

}  // namespace platform
