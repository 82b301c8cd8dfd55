// Files dragged out of another process and dropped over XDND on a real X server (xvfb-run):
// wherever on the list view the drop lands, the list takes the files, in the drag's order and with
// their exact names.
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTreeWidgetItem>
#include <functional>

#include "ChromeWindow.h"
#include "WindowInput.h"
#include "XServer.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMainConversionWindow.h"
#include "support/FileUrl.h"
#include "support/TempFolder.h"
#include "widgets/ClickLabel.h"
#include "widgets/PathText.h"

namespace {

class RealDrop : public ChromeWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  }

  // The source program shows its window; returns the middle of it on the screen.
  static QPoint startSource(QProcess& source, const QStringList& urls) {
    source.start(QString(QUORLIN_TEST_PROGRAMS_DIR) + "/drop_source",
                 QStringList{"20", "20"} + urls);
    EXPECT_TRUE(source.waitForStarted(kStepDeadline));
    EXPECT_TRUE(waitUntil([&] { return source.canReadLine(); }, kShowDeadline))
        << "no source window";
    const QList<QByteArray> ready = source.readLine().trimmed().split(' ');
    EXPECT_EQ(ready.value(0), "ready");
    return onScreen(ready.value(1).toULongLong()) + QPoint(40, 40);
  }

  // The paths (bytes) the engine reads from lstFile, after checking that LV shows their texts in
  // the same order.
  std::vector<std::string> queued() {
    std::vector<std::string> paths;
    EXPECT_EQ(window->lstFile->count(), window->LV->topLevelItemCount());
    for (int i = 0; i < window->lstFile->count(); ++i) {
      paths.push_back(window->conversionWindow().lstFileEntry(i));
      if (auto* row = window->LV->topLevelItem(i))
        EXPECT_EQ(row->text(0), pathText(paths.back())) << "row " << i + 1;
    }
    return paths;
  }

  WindowInput input;
};

TEST_F(RealDrop, AnywhereOnTheListViewTheDroppedFilesJoinTheQueueInOrder) {
  TempFolder folder;
  // The source sends each name's bytes, percent-encoded where they are not plain characters: the
  // Latin-1 name's byte 0xE9 goes as "%E9" and must come back as that byte.
  const std::vector<std::string> names = {folder.file("b side.flac"), folder.file("a#1 %20 é.mp3"),
                                          folder.file("Ünï – c.wav"), folder.file("caf\xe9.mp3")};
  QStringList urls;
  for (const auto& name : names) {
    writeWholeFile(name, "");
    urls << QString::fromLatin1(fileUrl(name).toEncoded());
  }

  const struct {
    const char* where;
    std::function<QPoint(frmMain&)> point;  // in the window
  } cases[] = {
      {"the list's body", [](frmMain& w) { return w.LV->viewport()->mapTo(&w, QPoint(40, 40)); }},
      {"the header's FileName",
       [](frmMain& w) {
         QHeaderView* header = w.LV->header();
         return header->mapTo(&w, QPoint(header->sectionSize(0) / 2, header->height() / 2));
       }},
      {"the header's Format",
       [](frmMain& w) {
         QHeaderView* header = w.LV->header();
         return header->mapTo(&w, QPoint(header->sectionPosition(1) + header->sectionSize(1) / 2,
                                         header->height() / 2));
       }},
      {"the hint's words",
       [](frmMain& w) { return w.lblText->mapTo(&w, w.lblText->rect().center()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    frmMain& w = showKeyed();
    ASSERT_TRUE(shownOnTheServer(w));
    ASSERT_FALSE(w.picText->isHidden()) << "the hint shows over the empty list";
    const QPoint target = onScreen(w.winId()) + c.point(w);

    QProcess source;
    const QPoint from = startSource(source, urls);
    // Press on the source, then travel to the target in steps. The source tells a window under
    // the pointer of each new place only once that window has answered the last one, and a
    // release before the answer for the target counts as refused: over the window, each step
    // waits until the window has been told of it and its answer is on its way.
    input.clear();
    xdotool(at(from) + QStringList{"mousedown", "1"});
    for (const QPoint step :
         {from + QPoint(15, 15), (from + target) / 2, target + QPoint(-4, -2), target}) {
      xdotool(at(step));
      // The window's shape on the X server is its mask.
      if (!w.mask().contains(w.mapFromGlobal(step))) continue;
      EXPECT_TRUE(waitUntil([&] { return input.dragAt(step); }))
          << "the drag reached " << step.x() << "," << step.y();
      xserver::sync();
    }
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(waitUntil([&] { return source.canReadLine(); })) << "the drag never ended";
    EXPECT_EQ(source.readLine().trimmed(), "copy") << "the drop was taken";
    // The list reads the files from the source after the drop.
    EXPECT_TRUE(waitUntil([&] { return w.lstFile->count() >= int(names.size()); }));
    source.kill();
    EXPECT_TRUE(source.waitForFinished(kStepDeadline));

    EXPECT_EQ(queued(), names);
    EXPECT_TRUE(w.picText->isHidden()) << "the hint goes once the queue holds files";
  }
}

}  // namespace
