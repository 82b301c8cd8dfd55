// The file queue: lstFile and LV in step, the type texts, the open dialogs, drops, removals and
// the hint panel over the list.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <functional>

#include "StartedWindow.h"
#include "dialogs/CCommonDialogs.h"
#include "dialogs/FakeSystemDialogs.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/TypeText.h"
#include "mainwindow/frmMainConversionWindow.h"
#include "platform/MessageLoop.h"
#include "shared/SharedSettings.h"
#include "support/FileUrl.h"
#include "widgets/ClickLabel.h"
#include "widgets/PathText.h"
#include "widgets/PictureButton.h"

namespace {

// Each display name is followed by its pattern, each ended by a NUL, and the whole list ends with
// one more NUL. The literal adds its own terminator on top, which the comparison in the Add-button
// test drops with sizeof minus one.
constexpr char kFilterList[] =
    "FLAC Files(*.flac)\0*.flac\0MPEG4 Files(*.mp4)\0*.mp4\0AVI Files(*.avi)\0*.avi\0"
    "MPG Files(*.mpg)\0*.mpg\0WMV Files(*.wmv)\0*.wmv\0Flash Video(*.flv)\0*.flv\0"
    "QuickTime Format(*.mov)\0*.mov\0DVD VOB(*.vob)\0*.vob\0Real Video(*.rm)\0*.rm\0"
    "3GP Video(*.3gp)\0*.3gp\0MP3 Audio(*.mp3)\0*.mp3\0WAVE Files(*.wav)\0*.wav\0"
    "WMA Audio(*.wma)\0*.wma\0All Media Formats(*.*)\0*.*\0\0";

// Counts the times a handler lets pending messages through.
class CountingMessageLoop : public platform::MessageLoop {
 public:
  // Registers itself as the process-wide loop while it lives and unregisters on destruction, so
  // only passes made inside the declaring test's scope are counted.
  CountingMessageLoop() { platform::setMessageLoop(this); }
  ~CountingMessageLoop() override { platform::setMessageLoop(nullptr); }
  // Counts first and then runs the hook, so a hook reading processed sees the number of the
  // current pass (1 on the first).
  void processPending() override {
    ++processed;
    if (during) during();
  }
  // Returns at once with 1, so nothing waits.
  int waitForDescriptorOrMessages(int) override { return 1; }
  int processed = 0;
  std::function<void()> during;
};

// Each test starts with a started window. The drop-location test calls start() again per case so
// every case begins from what start() sets up.
class Queue : public StartedWindowTest {
 protected:
  Queue() { start(); }

  frmMain& w() { return *window; }

  // The paths (bytes) the engine reads from lstFile, after checking that each entry and its row
  // of LV show the path's text and the row the type text of that.
  std::vector<std::string> queued() {
    std::vector<std::string> paths;
    // A mismatch is reported but the walk still runs over lstFile.
    EXPECT_EQ(w().lstFile->count(), w().LV->topLevelItemCount()) << "the two lists in step";
    for (int i = 0; i < w().lstFile->count(); ++i) {
      paths.push_back(w().conversionWindow().lstFileEntry(i));
      EXPECT_EQ(w().lstFile->item(i)->text(), pathText(paths.back())) << "entry " << i;
      // Guards against LV having fewer rows than lstFile has entries, which the count check above
      // reports but does not stop.
      if (auto* row = w().LV->topLevelItem(i)) {
        EXPECT_EQ(row->text(0), w().lstFile->item(i)->text()) << "row " << i + 1;
        EXPECT_EQ(row->text(1), TypeText(row->text(0))) << "row " << i + 1;
      }
    }
    return paths;
  }

  // Drops the data as a person does: enter, move, drop.
  static void dropOn(QWidget* target, const QMimeData& data) {
    // Any point inside the target serves; the same point is used for all three events.
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // An ASSERT here returns from dropOn only, so the calling test goes on to its own checks after
    // a refused enter.
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    // Besides being accepted, the drop must end as a copy.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  }

  // Drops the files' URLs, each byte of a path that is not a plain character percent-encoded.
  static void dropFiles(QWidget* target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : paths) urls << fileUrl(p);
    data.setUrls(urls);
    dropOn(target, data);
  }

  // Drops on the list go to LV's viewport, the widget that holds the rows.
  QWidget* list() { return w().LV->viewport(); }

  // Rows are counted from 1, so select(3) marks top-level item 2. Earlier selections are not
  // cleared.
  void select(int row) { w().LV->topLevelItem(row - 1)->setSelected(true); }

  // Each open dialog takes the next path from choices and is recorded in opened; with no choice
  // left the open counts as cancelled.
  FakeSystemDialogs dialogs;
};

// ---- The type text -------------------------------------------------------------------------

TEST(TypeText, FlacInAnyCaseElseTheLastThreeCharactersUpperCased) {
  const struct {
    const char* path;
    const char* type;
  } cases[] = {{"/m/a.FLAC", "FLAC"}, {"/m/a.flac", "FLAC"}, {"/m/a.Flac", "FLAC"},
               {"/m/a.mp3", "MP3"},   {"/m/a.rm", ".RM"},    {"/m/a.mpeg", "PEG"},
               {"/m/aflac", "FLAC"},  {"ab", "AB"},          {"", ""},
               {"/m/a.ogé", "OGÉ"},   {"/m/a.😀x", ".😀X"}};
  // Worked cases: "a.rm" is shorter than four after the slash, so ".RM" keeps the dot. "/m/aflac"
  // counts as FLAC without a dot. "ab" gives all it has. ".😀x" is three characters but four UTF-16
  // units and comes back whole, so the count is in characters.
  for (const auto& c : cases)
    EXPECT_EQ(TypeText(QString::fromUtf8(c.path)), QString::fromUtf8(c.type)) << c.path;
}

// ---- ParsePath -----------------------------------------------------------------------------

TEST(ParsePath, UpToAndIncludingTheLastSlash) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"/music/a.flac", "/music/"},
               {"/music/", "/music/"},
               {"a.flac", ""},
               {"", ""},
               {"/a.flac", "/"},
               {"C:a.flac", ""},
               {"/a:b/c:d.flac", "/a:b/"},
               {"/x\\y/z\\w", "/x\\y/"}};
  // Only '/' separates: a drive-style colon ("C:a.flac" gives "") and a backslash ("/x\\y/z\\w"
  // keeps "\\y") are plain characters. A path with no slash gives the empty string.
  for (const auto& c : cases) EXPECT_EQ(frmMain::ParsePath(c.in), c.out) << c.in;
}

// ---- Appending -----------------------------------------------------------------------------

TEST_F(Queue, TheSameFileTwiceStandsTwice) {
  // Appending does not look for duplicates.
  w().AppendToQueue("/m/a.flac");
  w().AppendToQueue("/m/a.flac");
  EXPECT_EQ(queued(), (std::vector<std::string>{"/m/a.flac", "/m/a.flac"}));
  EXPECT_EQ(w().LV->topLevelItem(1)->text(1), "FLAC");
  EXPECT_EQ(w().conversionWindow().lstFileEntry(1), "/m/a.flac");
}

// Names that a shell or a command line would take apart reach the queue whole.
const char* const kOddNames[] = {"/m/two  blanks.flac", "/m/\"quoted\" 'name'.mp3",
                                 "/m/new\nline.wav",    "/m/Grieg – Åse's død ☂.flac",
                                 "/m/-leading.ogg",     "/m/semi;colon&amp $(x).wma"};

TEST_F(Queue, OddFileNamesAreQueuedAndShownUnchangedFromADrop) {
  const std::vector<std::string> names(std::begin(kOddNames), std::end(kOddNames));
  dropFiles(list(), names);
  EXPECT_EQ(queued(), names);
  // Row 3 is the fourth name, the one with non-ASCII letters, which must reach the list text
  // decoded as UTF-8.
  EXPECT_EQ(w().LV->topLevelItem(3)->text(0), QString::fromUtf8(kOddNames[3]));
}

// A name that is not UTF-8 (Latin-1 "café" holds the byte 0xE9) comes in a drop's URL as "%E9".
// The queue keeps its bytes for the run; the list shows a replacement character for the byte. The
// rows around it keep their order and their bytes through a removal.
TEST_F(Queue, ANameThatIsNotUtf8IsQueuedWithItsBytesAndShownWithAReplacement) {
  const std::string latin1 = "/m/caf\xe9 #1.mp3";
  const std::string utf8 = "/m/caf\xc3\xa9.flac";
  // The URL for this name is built straight from its encoded form, so its last byte 0xE7 follows
  // "fla" with no valid UTF-8 around it.
  const std::string endsInAByte = "/m/\xc9t\xe9.fla\xe7";
  QMimeData data;
  data.setUrls({fileUrl(latin1), fileUrl(utf8), QUrl::fromEncoded("file:///m/%C9t%E9.fla%E7")});
  // fileUrl encodes the byte 0xE9 as "%E9", the blank as "%20" and '#' as "%23", so the drop
  // carries the raw bytes.
  ASSERT_EQ(data.urls()[0].toEncoded(), "file:///m/caf%E9%20%231.mp3");

  dropOn(list(), data);

  EXPECT_EQ(queued(), (std::vector<std::string>{latin1, utf8, endsInAByte}));
  EXPECT_EQ(w().LV->topLevelItem(0)->text(0), QString::fromUtf8("/m/caf\uFFFD #1.mp3"));
  EXPECT_EQ(w().LV->topLevelItem(0)->text(1), "MP3");
  EXPECT_EQ(w().LV->topLevelItem(1)->text(0), QString::fromUtf8("/m/caf\u00e9.flac"));
  EXPECT_EQ(w().LV->topLevelItem(1)->text(1), "FLAC");
  // The type text is the last three characters of the shown text: "fla" plus the undecodable byte
  // gives "LA" and a replacement character.
  EXPECT_EQ(w().LV->topLevelItem(2)->text(1), QString::fromUtf8("LA\uFFFD"));

  // Row 2 is the valid UTF-8 name between the two Latin-1 ones.
  select(2);
  w().imgRemove_Click();
  EXPECT_EQ(queued(), (std::vector<std::string>{latin1, endsInAByte}));
  // The engine removes the first entry and the first row in two calls; the lists are compared only
  // after both.
  w().conversionWindow().lstFileRemoveFirst();
  w().conversionWindow().LVRemoveFirstRow();
  EXPECT_EQ(queued(), std::vector<std::string>{endsInAByte});
}

TEST_F(Queue, OddFileNamesAreQueuedAndShownUnchangedFromTheOpenDialog) {
  for (const char* n : kOddNames) {
    // One choice per click, so each click adds exactly the next name.
    dialogs.choices.push_back(n);
    w().imgAdd_Click();
  }
  EXPECT_EQ(queued(), std::vector<std::string>(std::begin(kOddNames), std::end(kOddNames)));
}

// ---- The open dialogs ----------------------------------------------------------------------

TEST_F(Queue, TheAddButtonOpensOneFileWithTheMediaTypes) {
  dialogs.choices.push_back("/music/rock/a.flac");
  w().imgAdd_Click();
  ASSERT_EQ(dialogs.opened.size(), 1u);
  const auto& record = dialogs.opened[0];
  EXPECT_EQ(record.filter, std::string(kFilterList, sizeof kFilterList - 1));
  EXPECT_EQ(record.title, "Open Files");
  EXPECT_EQ(record.owner, window.get());
  // The file buffer handed to the dialog holds 260 blanks before its first NUL.
  EXPECT_EQ(record.file.substr(0, record.file.find('\0')), std::string(260, ' '))
      << "an empty file name";
  EXPECT_EQ(queued(), std::vector<std::string>{"/music/rock/a.flac"});
  // LastFolder is the ParsePath of the chosen file: "/music/rock/a.flac" gives "/music/rock/".
  EXPECT_EQ(w().LastFolder, "/music/rock/");
  EXPECT_TRUE(w().picText->isHidden());
}

TEST_F(Queue, TheFolderLastChosenIsGivenToTheDialogObject) {
  dialogs.choices.push_back("/music/rock/a.flac");
  w().imgAdd_Click();
  w().imgAdd_Click();  // cancelled: the dialog object keeps what it was given
  EXPECT_EQ(shared::CD->Path(), "/music/rock/");
  EXPECT_EQ(shared::CD->Title(), "Open Files");
  // The cancelled second click adds no entry.
  EXPECT_EQ(queued().size(), 1u);
}

TEST_F(Queue, ACancelledAddChangesNothingNotEvenTheHintPanel) {
  w().picText->hide();  // a state no other operation would leave over an empty list
  w().imgAdd_Click();
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(w().picText->isHidden());
  // A cancel leaves LastFolder as it was, here still empty.
  EXPECT_EQ(w().LastFolder, "");

  w().AppendToQueue("/m/a.mp3");
  w().picText->show();
  w().imgAdd_Click();
  // With a file queued and the panel shown, a cancel leaves the panel shown.
  EXPECT_FALSE(w().picText->isHidden());
}

TEST_F(Queue, TheDropAreaClickOpensEveryFileWithoutMovingTheCurrentFolder) {
  dialogs.choices.push_back("/music/b.mp3");
  w().picDrag_Click();
  ASSERT_EQ(dialogs.opened.size(), 1u);
  const auto& record = dialogs.opened[0];
  EXPECT_EQ(record.title, "Open Files");
  // The explicit length 9 keeps the embedded NULs ("*.*", NUL, "*.*", NUL, NUL); a plain
  // std::string from the pointer would stop at the first NUL.
  EXPECT_EQ(record.filter, std::string("*.*\0*.*\0\0", 9));
  EXPECT_EQ(record.flags, 0x200008u);
  EXPECT_EQ(record.initialDir, program.path()) << "an empty start folder: the program folder";
  EXPECT_EQ(record.owner, window.get());
  EXPECT_EQ(queued(), std::vector<std::string>{"/music/b.mp3"});
  EXPECT_EQ(w().LastFolder, "") << "only the Add button remembers its folder";
  EXPECT_TRUE(w().picText->isHidden());

  w().picDrag_Click();  // cancelled
  EXPECT_EQ(queued().size(), 1u);
}

// ---- Drops ---------------------------------------------------------------------------------

TEST_F(Queue, ThreeFilesDroppedOnTheListAreAppendedInTheirOrder) {
  w().AppendToQueue("/m/first.wav");
  dropFiles(list(), {"/m/c.flac", "/m/a.mp3", "/m/b"});
  // Drops append after what is already queued, in drop order and unsorted. "/m/b", which has no
  // extension, is still queued.
  EXPECT_EQ(queued(), (std::vector<std::string>{"/m/first.wav", "/m/c.flac", "/m/a.mp3", "/m/b"}));
  EXPECT_TRUE(w().picText->isHidden());
}

TEST_F(Queue, ADropAnywhereOnTheListViewIsADropOnTheList) {
  // The window system hands a drop to the widget under the pointer or, where that takes none, to
  // its nearest ancestor that does.
  const auto target = [](QWidget* under) {
    while (under && !under->acceptDrops() && !under->isWindow()) under = under->parentWidget();
    // Climbing stops at a window, so a widget with no accepting ancestor yields the window itself,
    // which the case then rejects.
    return under;
  };
  const struct {
    const char* where;
    std::function<QWidget*(frmMain&)> under;
  } cases[] = {
      {"the rows", [](frmMain& w) { return w.LV->viewport(); }},
      {"the column header", [](frmMain& w) { return w.LV->header()->viewport(); }},
      {"the scroll bar", [](frmMain& w) { return w.LV->verticalScrollBar(); }},
      {"the hint's words", [](frmMain& w) { return static_cast<QWidget*>(w.lblText); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // A fresh start per case, so each case drops onto an empty queue.
    start();
    QWidget* taker = target(c.under(w()));
    ASSERT_NE(taker, nullptr);
    ASSERT_NE(taker, w().window()) << "the window itself takes no drop";
    dropFiles(taker, {"/m/b.flac", "/m/a b.mp3"});
    EXPECT_EQ(queued(), (std::vector<std::string>{"/m/b.flac", "/m/a b.mp3"}));
    EXPECT_TRUE(w().picText->isHidden());
  }
}

TEST_F(Queue, FoldersAreQueuedLikeFilesAndOtherAddressesAreLeftOut) {
  TempFolder folder;
  QMimeData data;
  data.setUrls({QUrl("https://example.org/a.mp3"), fileUrl(folder.path()), fileUrl("/m/z.flac")});
  dropOn(list(), data);
  // The https address is dropped silently; the local folder and file keep their order.
  EXPECT_EQ(queued(), (std::vector<std::string>{folder.path(), "/m/z.flac"}));
}

TEST_F(Queue, DroppedTextAddsNothingAndHidesThePanelOnlyOverAFilledQueue) {
  QMimeData text;
  text.setText("/m/a.flac");
  // The enter is still accepted, so the list takes text drags and ignores them at the drop.
  dropOn(list(), text);
  EXPECT_TRUE(queued().empty());
  // Over an empty queue the hint stays; with one entry queued the same drop hides it.
  EXPECT_FALSE(w().picText->isHidden());

  w().AppendToQueue("/m/a.flac");
  w().picText->show();
  dropOn(list(), text);
  EXPECT_EQ(queued().size(), 1u);
  EXPECT_TRUE(w().picText->isHidden());
}

TEST_F(Queue, ADropOnTheListLetsPendingMessagesThroughOnceWhenTheQueueHoldsFiles) {
  CountingMessageLoop loop;
  QMimeData text;
  text.setText("x");
  dropOn(list(), text);
  EXPECT_EQ(loop.processed, 0);
  dropFiles(list(), {"/m/a.flac", "/m/b.flac"});
  // Two files give one pass, not one per file, and a text drop gives none.
  EXPECT_EQ(loop.processed, 1);
}

TEST_F(Queue, FilesDroppedOnTheDropAreaAreAppended) {
  CountingMessageLoop loop;
  // The drop area takes the same drops as the list, with the same single pass.
  dropFiles(w().picDrag, {"/m/a.flac", "/m/b.mp3"});
  EXPECT_EQ(queued(), (std::vector<std::string>{"/m/a.flac", "/m/b.mp3"}));
  EXPECT_EQ(loop.processed, 1);
  EXPECT_TRUE(w().picText->isHidden());
}

// ---- Removing ------------------------------------------------------------------------------

TEST_F(Queue, RemovingTheThirdRowTakesEntryTwoAndKeepsTheOrder) {
  for (const char* p : {"/m/1.flac", "/m/2.flac", "/m/3.flac", "/m/4.flac"}) w().AppendToQueue(p);
  w().picText->show();  // left as it is while rows remain
  select(3);
  w().imgRemove_Click();
  // The third row is entry index 2, "/m/3.flac"; the rows after it move up in order.
  EXPECT_EQ(queued(), (std::vector<std::string>{"/m/1.flac", "/m/2.flac", "/m/4.flac"}));
  EXPECT_FALSE(w().picText->isHidden());
}

TEST_F(Queue, RemoveWithoutASelectionRemovesNothing) {
  w().AppendToQueue("/m/1.flac");
  w().AppendToQueue("/m/2.flac");
  w().LV->clearSelection();
  w().imgRemove_Click();
  EXPECT_EQ(queued().size(), 2u);
  // With nothing selected, Remove leaves both lists and the panel as they were.
  EXPECT_TRUE(w().picText->isHidden() == false) << "the panel stays as it was";
}

TEST_F(Queue, RemovingTheLastRowShowsThePanelWithTheCaptionItLastHad) {
  dropFiles(list(), {"/m/1.flac"});
  ASSERT_TRUE(w().picText->isHidden());
  w().lblText->setCaption("Searching Files...");
  select(1);
  w().imgRemove_Click();
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(w().picText->isHidden());
  // The last removal shows the panel but keeps whatever caption it had, unlike Remove All.
  EXPECT_EQ(w().lblText->caption(), "Searching Files...");

  // A second Remove on the empty queue must not fail.
  w().imgRemove_Click();  // on an empty queue
  EXPECT_TRUE(queued().empty());
}

TEST_F(Queue, RemoveAllEmptiesBothListsRowByRowAndResetsTheHint) {
  for (const char* p : {"/m/1.flac", "/m/2.flac", "/m/3.flac"}) w().AppendToQueue(p);
  w().picText->hide();
  w().lblText->setCaption("Searching Files...");
  CountingMessageLoop loop;
  std::vector<int> rowsSeen;
  loop.during = [&] { rowsSeen.push_back(w().LV->topLevelItemCount()); };
  w().menuRemoveAll_Click();
  // With three rows, each pass happens after one row is gone, so the counts seen are 2, 1, 0.
  EXPECT_EQ(rowsSeen, (std::vector<int>{2, 1, 0})) << "one row per message pass";
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(w().picText->isHidden());
  EXPECT_EQ(w().lblText->caption(), "Drag && Drop Files Here");
  // The caption keeps the ampersand doubled while the shown text has a single one.
  EXPECT_EQ(w().lblText->text(), "Drag & Drop Files Here");
}

TEST_F(Queue, RemoveAllOnAnEmptyQueueOnlyResetsTheHint) {
  CountingMessageLoop loop;
  w().lblText->setCaption("Searching Files...");
  w().picText->hide();
  w().menuRemoveAll_Click();
  // With no rows there is no pass, only the hint reset.
  EXPECT_EQ(loop.processed, 0);
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(w().picText->isHidden());
  EXPECT_EQ(w().lblText->caption(), "Drag && Drop Files Here");
}

// Remove All lays the list out and draws it once at the end; a row added by a handler that runs
// inside it is laid out and drawn then.
TEST_F(Queue, RemoveAllLeavesTheListLaidOutAndDrawing) {
  // Shown, so layout and drawing take place.
  w().show();
  for (const char* p : {"/m/1.flac", "/m/2.flac", "/m/3.flac"}) w().AppendToQueue(p);
  CountingMessageLoop loop;
  loop.during = [&] {
    EXPECT_FALSE(w().LV->updatesEnabled()) << "no drawing per row";
    // On the first pass two original rows remain and the late row is appended after them.
    if (loop.processed == 1) w().AppendToQueue("/m/dropped meanwhile.flac");
  };
  w().menuRemoveAll_Click();
  EXPECT_TRUE(w().LV->updatesEnabled());
  EXPECT_FALSE(w().LV->layoutHeld());
  // Four rows in all and one left: the three original rows went and the late one remained.
  ASSERT_EQ(w().LV->topLevelItemCount(), 1);
  EXPECT_EQ(w().LV->topLevelItem(0)->text(0), "/m/dropped meanwhile.flac");
  const QRect row = w().LV->visualItemRect(w().LV->topLevelItem(0));
  EXPECT_FALSE(row.isEmpty());
  // A non-empty rect that hit-tests back to the row shows the list was laid out again after the
  // late append.
  EXPECT_EQ(w().LV->itemAt(row.center()), w().LV->topLevelItem(0));
}

// The completion of a file, as the engine does it, keeps the lists in step too.
TEST_F(Queue, TheEngineTakesTheFirstEntryAndTheFirstRowTogether) {
  dropFiles(list(), {"/m/1.flac", "/m/2.mp3"});
  ConversionWindow& engineView = w().conversionWindow();
  // The engine counts from the same lstFile that queued() reads.
  EXPECT_EQ(engineView.lstFileCount(), 2);
  engineView.lstFileRemoveFirst();
  engineView.LVRemoveFirstRow();
  EXPECT_EQ(queued(), std::vector<std::string>{"/m/2.mp3"});
  EXPECT_TRUE(w().picText->isHidden()) << "completion leaves the panel alone";
}

// A click on the hidden Add and Remove buttons and the drop area reaches the handlers.
TEST_F(Queue, TheButtonsAndTheDropAreaAreWiredToTheirHandlers) {
  dialogs.choices = {"/m/a.flac", "/m/b.flac"};
  emit w().imgAdd->clicked();
  emit w().picDrag->clicked();
  // Both dialogs draw from the same choices in order: Add takes a.flac and the drop area takes
  // b.flac.
  EXPECT_EQ(queued(), (std::vector<std::string>{"/m/a.flac", "/m/b.flac"}));
  select(1);
  emit w().imgRemove->clicked();
  EXPECT_EQ(queued(), std::vector<std::string>{"/m/b.flac"});
}

}  // namespace
