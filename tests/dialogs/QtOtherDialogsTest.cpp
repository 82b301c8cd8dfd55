// Qt's save, folder, colour, font and print dialogs behind the system-dialog interface, driven
// through the dialog object as a person would use them. Runs on the offscreen platform and again
// under xvfb-run on a real X server.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFontDialog>
#include <QListView>
#include <QMessageBox>
#include <QPrinterInfo>
#include <filesystem>

#include "DialogDriving.h"
#include "dialogs/CCommonDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/QtSystemDialogs.h"
#include "support/TempFolder.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Makes the row that reads `text` current in whichever list of the dialog holds it.
bool pickInList(QWidget* dialog, const QString& text) {
  // Searches every list view in the dialog, each from its first row, for one exact display-text
  // match, and selects the hit in the first list that has one. The font dialog holds several
  // lists, so searching them all finds the style list without naming it; the function returns
  // false when no list holds the text.
  for (QListView* list : dialog->findChildren<QListView*>()) {
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       text, 1, Qt::MatchExactly);
    if (found.isEmpty()) continue;
    list->setCurrentIndex(found.first());
    return true;
  }
  return false;
}

// Installs the real Qt dialogs, makes music/album and music/song.wav, and initialises the dialog
// object with a shown owner. TearDown uninstalls the dialogs and restores the start directory,
// because a confirmed save moves the current directory.
class QtDialogs : public testing::Test {
 protected:
  void SetUp() override {
    startDir_ = QDir::currentPath();
    platform::setSystemDialogs(&dialogs);
    std::filesystem::create_directories(temp.file("music/album"));
    writeWholeFile(temp.file("music/song.wav"), "x");
    owner.show();
    cd.Init(&owner);
  }
  void TearDown() override {
    platform::setSystemDialogs(nullptr);
    QDir::setCurrent(startDir_);
  }

  // Per the comment in the printer test, a dialog left open waits for this watchdog, which fails
  // the test.
  DialogWatchdog watchdog;
  TempFolder temp;
  platform::QtSystemDialogs dialogs;
  QWidget owner;
  CCommonDialogs cd;

 private:
  QString startDir_;
};

TEST_F(QtDialogs, SaveTakesATypedNameAndDoesNotAskAboutAnExistingFile) {
  cd.setPath(q(temp.file("music")));
  QString titleSeen;
  QString folderSeen;
  QFileDialog::AcceptMode modeSeen = QFileDialog::AcceptOpen;
  bool asked = false;
  // Runs once the file dialog opens. The nested handler catches any overwrite question, so `asked`
  // staying false shows that saving over song.wav asks nothing.
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    titleSeen = dialog->windowTitle();
    folderSeen = dialog->directory().absolutePath();
    modeSeen = dialog->acceptMode();
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      asked = true;
      box->accept();
    });
    typeAndConfirm(dialog, q(temp.file("music/song.wav")));
  });

  ASSERT_TRUE(cd.ShowSave());

  EXPECT_EQ(cd.FileName(), q(temp.file("music/song.wav")));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("song.wav"));
  EXPECT_EQ(cd.Path(), q(temp.file("music")));
  EXPECT_EQ(QDir::currentPath(), q(temp.file("music")));
  // The title reads "Save" even though no title was set.
  EXPECT_EQ(titleSeen, QStringLiteral("Save"));
  EXPECT_EQ(folderSeen, q(temp.file("music")));
  EXPECT_EQ(modeSeen, QFileDialog::AcceptSave);
  EXPECT_FALSE(asked);
}

TEST_F(QtDialogs, FolderTakesATypedFolder) {
  cd.setTitle(QStringLiteral("Output folder"));
  // This name is set only to show that a confirmed folder empties FileName.
  cd.setFileName(QStringLiteral("emptied"));
  QString titleSeen;
  // Starts on a mode other than Directory, so the check below proves that the dialog set it.
  QFileDialog::FileMode modeSeen = QFileDialog::AnyFile;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    titleSeen = dialog->windowTitle();
    modeSeen = dialog->fileMode();
    typeAndConfirm(dialog, q(temp.file("music/album")));
  });

  ASSERT_TRUE(cd.ShowFolder());

  EXPECT_EQ(cd.Path(), q(temp.file("music/album")));
  EXPECT_EQ(cd.FileName(), QString(""));
  EXPECT_EQ(titleSeen, QStringLiteral("Output folder"));
  EXPECT_EQ(modeSeen, QFileDialog::Directory);
}

TEST_F(QtDialogs, ColourStartsOnColorAndLendsBlackCustomColours) {
  // A green custom colour is set first, to show that the dialog lends black custom colours and
  // gives Qt's own back afterwards.
  QColorDialog::setCustomColor(0, Qt::green);
  // With 255 = 0x0000FF and red in the low byte, the dialog should open on QColor(255, 0, 0).
  cd.setColor(255);  // red in the low byte
  QColor startSeen;
  QColor customSeen;
  whenOpen<QColorDialog>([&](QColorDialog* dialog) {
    startSeen = dialog->currentColor();
    customSeen = QColorDialog::customColor(0);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });

  ASSERT_TRUE(cd.ShowColor());

  EXPECT_EQ(startSeen, QColor(255, 0, 0));
  EXPECT_EQ(customSeen, QColor(Qt::black));
  // QColor(0x12, 0x34, 0x56) packs with red low and blue high: 0x56 << 16 | 0x34 << 8 | 0x12 =
  // 0x563412.
  EXPECT_EQ(cd.Color(), 0x563412);
  EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::green));  // Qt's own come back

  whenOpen<QColorDialog>([](QColorDialog* dialog) {
    dialog->setCurrentColor(Qt::white);
    dialog->reject();
  });
  EXPECT_FALSE(cd.ShowColor(true));
  EXPECT_EQ(cd.Color(), 0x563412);
}

TEST_F(QtDialogs, FontStartsOnTheFontAndReturnsTheChoice) {
  cd.setFontName(QStringLiteral("DejaVu Serif"));
  cd.setFontSize(14);
  cd.setFontBold(true);
  cd.setFontItalic(true);
  cd.setFontUnderline(true);
  QFont startSeen;
  // Starts true, so the loop must clear it; any checkbox visible in the dialog counts as an
  // underline offer.
  bool underlineOffered = true;
  whenOpen<QFontDialog>([&](QFontDialog* dialog) {
    startSeen = dialog->currentFont();
    underlineOffered = false;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      underlineOffered = underlineOffered || box->isVisibleTo(dialog);
    QFont next(QStringLiteral("DejaVu Sans"));
    next.setPointSize(10);
    dialog->setCurrentFont(next);
    // Pick the style in its list, as a person does.
    EXPECT_TRUE(pickInList(dialog, QStringLiteral("Bold")));
    dialog->accept();
  });

  ASSERT_TRUE(cd.ShowFont());

  EXPECT_EQ(startSeen.family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(startSeen.pointSize(), 14);
  EXPECT_TRUE(startSeen.bold());
  EXPECT_TRUE(startSeen.italic());
  EXPECT_FALSE(underlineOffered);
  EXPECT_EQ(cd.FontName(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(cd.FontSize(), 10);
  EXPECT_TRUE(cd.FontBold());
  EXPECT_FALSE(cd.FontItalic());
  EXPECT_TRUE(cd.FontUnderline());
}

TEST_F(QtDialogs, FontCancelledChangesNothing) {
  cd.setFontName(QStringLiteral("DejaVu Serif"));
  cd.setFontSize(14);
  whenOpen<QFontDialog>([](QFontDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(cd.ShowFont());
  EXPECT_EQ(cd.FontName(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(cd.FontSize(), 14);
}

TEST_F(QtDialogs, WithoutPrintersNeitherPrintDialogShows) {
  // Skipped on systems with printers, where either dialog would open and block.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this system has printers";
  // A dialog that opened would wait for the watchdog, which fails the test.
  EXPECT_EQ(dialogs.defaultPrinterName(), std::nullopt);
  EXPECT_FALSE(cd.ShowPrinter());
  EXPECT_FALSE(cd.ShowPrinterProperties());
  platform::PrinterPropertiesRecord record;
  // A printer name that no system lists.
  record.printerName = "No Such Printer";
  EXPECT_FALSE(dialogs.printerProperties(record));
}

}  // namespace
