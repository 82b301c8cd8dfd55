// The text layout of the program's message boxes: a long file name without blanks breaks inside
// the box instead of running past its edge, and nothing of the text is lost.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <string>

#include "platform/QtMessageBoxes.h"

namespace {

const QString kZeroWidthSpace(QChar(0x200B));

QString withoutBreaks(QString text) { return text.remove(kZeroWidthSpace); }

TEST(BreakableText, BreaksOnlyLongRunsAndLosesNothing) {
  struct Case {
    const char* name;
    QString text;
    QString expected;  // "|" stands for a zero-width space
  };
  const QString longName = QString(40, 'n') + ".flac";
  QString longNameBroken;
  for (QChar c : longName) longNameBroken += QString(c) + "|";
  longNameBroken.chop(1);
  const std::vector<Case> cases = {
      {"a short line",
       "3 of 5 files could not be converted:", "3 of 5 files could not be converted:"},
      {"a short path", "/m/a.flac: not a regular file", "/m/a.flac: not a regular file"},
      {"a long path of short parts",
       "/home/someone/Music/Albums/Band/a.flac: cannot be read as sound",
       "/|home/|someone/|Music/|Albums/|Band/|a.flac: cannot be read as sound"},
      {"a long name", "/m/" + longName + ": x", "/|m/|" + longNameBroken + "|: x"},
      {"a long name alone", longName, longNameBroken},
      {"lines apart", "/m/" + longName + "\n/m/b", "/|m/|" + longNameBroken + "\n/m/b"},
  };
  for (const auto& c : cases) {
    QString expected = c.expected;
    expected.replace('|', kZeroWidthSpace);
    EXPECT_EQ(platform::breakableText(c.text), expected) << c.name;
    EXPECT_EQ(withoutBreaks(platform::breakableText(c.text)), c.text) << c.name;
  }
}

// A letter with its accent as a separate mark, and a character outside the basic plane, each stay
// whole: no break comes between their parts.
TEST(BreakableText, NeverSplitsACharacter) {
  const QString accented = QString("e") + QChar(0x0301);
  const QString beyond = QString::fromUcs4(U"\U0001D11E");  // the G clef, two UTF-16 units
  QString name;
  for (int i = 0; i < 20; ++i) name += accented + beyond;
  const QString broken = platform::breakableText(name);
  EXPECT_EQ(withoutBreaks(broken), name);
  EXPECT_EQ(broken.count(kZeroWidthSpace), 39);
  for (qsizetype at = broken.indexOf(kZeroWidthSpace); at != -1;
       at = broken.indexOf(kZeroWidthSpace, at + 1)) {
    EXPECT_FALSE(broken[at + 1].isMark()) << at;
    EXPECT_FALSE(broken[at - 1].isHighSurrogate()) << at;
  }
}

// The end-of-run message with a 199-character name, and with 15 failures: every line of the box's
// text fits the width its label has, so a name's end (its extension and its reason) shows.
TEST(MessageBoxLayout, ALongNameFitsTheBox) {
  const std::string longName = "/home/someone/Music/" + std::string(194, 'n') + ".flac";
  std::string fifteen = "15 of 15 files could not be converted:";
  for (int i = 0; i < 10; ++i) fifteen += "\n" + longName + ": the sound ends early (0:01 of 0:03)";
  fifteen += "\nand 5 more";
  for (const std::string& text :
       {"1 of 1 file could not be converted:\n" + longName + ": cannot be read as sound",
        fifteen}) {
    auto box = platform::makeMessageBox(text, "Quorlin", platform::kMbIconExclamation);
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(withoutBreaks(label->text()).toStdString(), text);
    EXPECT_TRUE(box->rect().contains(label->geometry())) << "the label lies inside the box";
    const QRect laidOut =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap, label->text());
    EXPECT_LE(laidOut.width(), label->width()) << "a line runs past the label's edge";
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
  }
}

}  // namespace
