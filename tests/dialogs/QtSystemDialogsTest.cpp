// Qt's file dialog behind the system-dialog interface, driven as a person would: the test types
// into the open dialog and confirms it. Runs on the offscreen platform and, for QtOpenDialog.*,
// again under xvfb-run on a real X server.
#include "platform/QtSystemDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "DialogDriving.h"
#include "dialogs/CCommonDialogs.h"
#include "dialogs/COMDLG.h"
#include "support/TempFolder.h"

namespace {

using std::string_literals::operator""s;

QString q(const std::string& s) { return QString::fromStdString(s); }

class QtOpenDialog : public testing::Test {
 protected:
  void SetUp() override {
    startDir_ = QDir::currentPath();
    platform::setSystemDialogs(&dialogs);
    std::filesystem::create_directories(temp.file("music"));
    writeWholeFile(temp.file("music/song.flac"), "x");
    writeWholeFile(temp.file("music/notes.txt"), "x");
  }
  void TearDown() override {
    platform::setSystemDialogs(nullptr);
    QDir::setCurrent(startDir_);
  }

  DialogWatchdog watchdog;
  TempFolder temp;
  platform::QtSystemDialogs dialogs;

 private:
  QString startDir_;
};

TEST_F(QtOpenDialog, TypedPathIsConfirmedAndReturned) {
  const std::string chosen = temp.file("music/song.flac");
  CCommonDialogs cd;
  QWidget owner;
  owner.show();
  cd.Init(&owner);
  cd.setTitle(QStringLiteral("Open Files"));
  cd.setFilter(QStringLiteral("FLAC Files(*.flac)|*.flac|All Media Formats(*.*)|*.*"));
  ASSERT_TRUE(QDir::setCurrent(q(temp.path())));

  QString titleSeen;
  QString folderSeen;
  QStringList filtersSeen;
  bool nonNative = false;
  QFileDialog::FileMode modeSeen = QFileDialog::Directory;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    titleSeen = dialog->windowTitle();
    folderSeen = dialog->directory().absolutePath();
    filtersSeen = dialog->nameFilters();
    nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
    modeSeen = dialog->fileMode();
    typeAndConfirm(dialog, q(chosen));
  });

  ASSERT_TRUE(cd.ShowOpen());

  EXPECT_EQ(cd.FileName(), q(chosen));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("song.flac"));
  EXPECT_EQ(cd.Path(), q(temp.file("music")));
  EXPECT_EQ(QDir::currentPath(), q(temp.file("music")));
  EXPECT_EQ(titleSeen, QStringLiteral("Open Files"));
  EXPECT_EQ(folderSeen, q(temp.path()));
  EXPECT_EQ(filtersSeen,
            QStringList({"FLAC Files(*.flac) (*.flac)", "All Media Formats(*.*) (*)"}));
  EXPECT_TRUE(nonNative);
  EXPECT_EQ(modeSeen, QFileDialog::ExistingFile);
}

TEST_F(QtOpenDialog, CancelReturnsFalse) {
  CCommonDialogs cd;
  cd.setFileName(QStringLiteral("kept"));
  whenOpen<QFileDialog>([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_FALSE(cd.ShowOpen());
  EXPECT_EQ(cd.FileName(), QStringLiteral("kept"));
}

TEST_F(QtOpenDialog, InitialNameIsShownWithoutItsPadding) {
  CCommonDialogs cd;
  cd.setFileName(QStringLiteral("song.flac"));
  ASSERT_TRUE(QDir::setCurrent(q(temp.file("music"))));
  QString shown;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    if (QLineEdit* edit = fileNameEdit(dialog)) shown = edit->text();
    QTest::keyClick(fileNameEdit(dialog), Qt::Key_Return);
  });
  EXPECT_TRUE(cd.ShowOpen());
  EXPECT_EQ(shown, QStringLiteral("song.flac"));
  EXPECT_EQ(cd.FileName(), q(temp.file("music/song.flac")));
}

TEST_F(QtOpenDialog, MissingFileIsAcceptedOnlyWithoutFileMustExist) {
  const std::string missing = temp.file("music/new.flac");

  // Without "must exist" (the open-file function's flags) the typed name is taken as it is.
  whenOpen<QFileDialog>([&](QFileDialog* dialog) { typeAndConfirm(dialog, q(missing)); });
  const QString before = QDir::currentPath();
  EXPECT_EQ(OpenFileDialog(nullptr, "Open Files", "", "*.*|*.*",
                           platform::kOfnLongNames | platform::kOfnNoChangeDir),
            q(missing));
  EXPECT_EQ(QDir::currentPath(), before);

  // With it (the dialog object's flags) the dialog refuses the name and stays open.
  CCommonDialogs cd;
  bool warned = false;
  bool stayedOpen = false;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      warned = true;
      box->reject();
    });
    typeAndConfirm(dialog, q(missing));
    stayedOpen = dialog->isVisible();
    dialog->reject();
  });
  EXPECT_FALSE(cd.ShowOpen());
  EXPECT_TRUE(warned);
  EXPECT_TRUE(stayedOpen);
}

TEST_F(QtOpenDialog, PathMustExistRefusesAMissingFolder) {
  platform::FileDialogRecord record;
  record.file = std::string(256, '\0');
  record.maxFile = 255;
  record.initialDir = temp.path();
  record.flags = platform::kOfnPathMustExist | platform::kOfnNoChangeDir;

  bool warned = false;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      warned = true;
      box->reject();
    });
    typeAndConfirm(dialog, q(temp.file("nowhere/new.flac")));
    if (dialog->isVisible()) typeAndConfirm(dialog, q(temp.file("music/new.flac")));
  });
  ASSERT_TRUE(dialogs.getOpenFileName(record));
  EXPECT_TRUE(warned);
  EXPECT_EQ(record.file, temp.file("music/new.flac") + '\0' +
                             std::string(255 - temp.file("music/new.flac").size(), '\0'));
}

TEST_F(QtOpenDialog, ChosenPathTooLongForTheBufferIsAFailure) {
  platform::FileDialogRecord record;
  record.maxFile = 10;
  record.initialDir = temp.path();
  record.flags = platform::kOfnNoChangeDir;
  whenOpen<QFileDialog>(
      [&](QFileDialog* dialog) { typeAndConfirm(dialog, q(temp.file("music/song.flac"))); });
  EXPECT_FALSE(dialogs.getOpenFileName(record));
  EXPECT_EQ(record.file, "");
}

// The dialog lists only names that are UTF-8, so the text of every path it gives is exactly the
// file system's bytes in UTF-8. A name that is not (Latin-1 "café") is not offered at all: such a
// file is added by a drop or a folder walk.
TEST_F(QtOpenDialog, NamesThatAreNotUtf8AreNotOffered) {
  writeWholeFile(temp.file("music/caf\xe9.flac"), "x");
  std::filesystem::create_directory(temp.file("music/M\xfcsik"));
  platform::FileDialogRecord record;
  record.file = std::string(256, '\0');
  record.maxFile = 255;
  record.initialDir = temp.file("music");
  record.flags = platform::kOfnNoChangeDir;

  QStringList offered;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    auto* view = dialog->findChild<QListView*>("listView");
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (model) {
      // The listing arrives from a thread of the model's own, which tells when it has read the
      // whole folder. That may have come before this step: the dialog goes up a folder and back,
      // and the folder is listed once more.
      const QString folder = model->rootPath();
      bool listed = false;
      const QMetaObject::Connection told =
          QObject::connect(model, &QFileSystemModel::directoryLoaded,
                           [&](const QString& path) { listed = listed || path == folder; });
      dialog->setDirectory(QDir(folder).filePath(".."));
      dialog->setDirectory(folder);
      EXPECT_TRUE(QTest::qWaitFor([&] { return listed; }, kDialogDeadline))
          << "the folder was listed";
      QObject::disconnect(told);
      for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        offered << model->index(row, 0, view->rootIndex()).data().toString();
    }
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.getOpenFileName(record));
  offered.sort();
  EXPECT_EQ(offered, QStringList({"notes.txt", "song.flac"}));
}

TEST(QtNameFilters, FromFilterLists) {
  struct Case {
    std::string list;
    QStringList filters;
  };
  const std::vector<Case> cases = {
      {"*.*\0*.*\0\0"s, {"*.* (*)"}},
      {"Sound\0*.flac;*.WAV; *.mp3\0\0"s, {"Sound (*.flac *.WAV *.mp3)"}},
      {"a\0*.a\0b\0\0"s, {"a (*.a)"}},         // a description without a pattern is left out
      {"a\0*.a\0\0b\0*.b\0\0"s, {"a (*.a)"}},  // the list ends at an empty description
      {"\0\0"s, {}},
      {""s, {}},
      {"Musik (\xc3\xa4)\0*.flac\0\0"s, {QString::fromUtf8("Musik (\xc3\xa4) (*.flac)")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(platform::qtNameFilters(c.list), c.filters);
  }
}

TEST(QtNameFilters, TheAddCommandsMediaListGivesFourteenFilters) {
  CCommonDialogs unused;
  const QString media =
      "FLAC Files(*.flac)|*.flac|MPEG4 Files(*.mp4)|*.mp4|AVI Files(*.avi)|*.avi|MPG "
      "Files(*.mpg)|*.mpg|WMV Files(*.wmv)|*.wmv|Flash Video(*.flv)|*.flv|QuickTime "
      "Format(*.mov)|*.mov|DVD VOB(*.vob)|*.vob|Real Video(*.rm)|*.rm|3GP Video(*.3gp)|*.3gp|MP3 "
      "Audio(*.mp3)|*.mp3|WAVE Files(*.wav)|*.wav|WMA Audio(*.wma)|*.wma|All Media "
      "Formats(*.*)|*.*";
  const QStringList filters = platform::qtNameFilters(FilterList(media));
  ASSERT_EQ(filters.size(), 14);
  EXPECT_EQ(filters.first(), "FLAC Files(*.flac) (*.flac)");
  EXPECT_EQ(filters.last(), "All Media Formats(*.*) (*)");
}

}  // namespace
