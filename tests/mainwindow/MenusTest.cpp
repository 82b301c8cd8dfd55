// The popup menus on their hidden carrier, the toolbar and menu buttons, and the command channel
// through txtAction.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "StartedWindow.h"
#include "dialogs/FakeSystemDialogs.h"
#include "mainwindow/HomePage.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMenu.h"
#include "platform/MessageBox.h"
#include "support/DesktopRecorder.h"
#include "support/RecordingMessageBoxes.h"
#include "widgets/PictureButton.h"

namespace {

// Notes every popup menu and modal window that opens while it lives, then lets `pick` choose
// from the menu (or closes it) and closes the window, so that no test waits for a person.
class OpenedWindows {
 public:
  // The 5 ms timer also fires inside the nested event loop that a menu's or a modal window's exec
  // runs, so poll sees the popup or window while the call that opened it has not yet returned.
  OpenedWindows() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  // One popup as it was first seen: its object name, and its top-left corner in global
  // coordinates, which the tests compare with the pointer or with a point below a button.
  struct Menu {
    std::string name;
    QPoint place;
  };
  std::vector<Menu> menus;
  std::vector<std::string> modals;
  // Left empty, no choice is made and the menu is closed, so the command that opened it runs
  // nothing.
  std::function<void(QMenu&)> pick;

 private:
  // A popup is checked before a modal window, so a menu open over a modal window is handled first.
  void poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // Handled from a timer of its own, so that this one can close a window the choice opens.
      if (handling_) return;
      // Set until the single-shot runs, so that the ticks in between do not queue a second handler
      // for the same menu.
      handling_ = true;
      // With the menu as the context object, Qt drops the call if the menu is destroyed before it
      // runs.
      QTimer::singleShot(0, menu, [this, menu] {
        handling_ = false;
        // Noted before the choice is made, so the record holds every menu that was seen, whether
        // or not pick chose anything.
        menus.push_back({menu->objectName().toStdString(), menu->pos()});
        if (pick) pick(*menu);
        // A click on an item hides the menu itself; this close covers an empty pick, or a pick
        // whose item was not found, and ends the menu's exec without a choice.
        if (menu->isVisible()) menu->close();
      });
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      // Noted by object name, such as "frmOptions", and closed at once, so the exec that showed it
      // returns and the test goes on.
      modals.push_back(modal->objectName().toStdString());
      modal->close();
    }
  }

  QTimer timer_;
  bool handling_ = false;
};

class Menus : public StartedWindowTest {
 protected:
  Menus() {
    // Exit's end of the process comes to this counter, so that an Exit case can count it once and
    // still check setup.ini; the destructor puts back an empty hook.
    frmMain::setProcessEnd([this] { ++processEnds; });
    // Members are built before this body runs, so the dialogs, boxes, shell and popup recorders
    // are all in place before the window starts.
    start();
    // Both lists then hold three rows, and row 2 is "/m/2.mp3", which kWithoutRow2 and the Remove
    // cases depend on.
    for (const char* p : {"/m/1.flac", "/m/2.mp3", "/m/3.wav"}) w().AppendToQueue(p);
  }

  ~Menus() override { frmMain::setProcessEnd({}); }

  frmMain& w() { return *window; }
  // The same carrier for each window of the process, as
  // TheCarrierOutlivesTheWindowAndServesTheNextOne shows.
  frmMenu& carrier() { return frmMenu::forWindow(w()); }

  // Reads the paths from lstFile and also checks that LV has as many rows, so any test that reads
  // the queue also finds the two lists out of step.
  std::vector<std::string> queued() {
    std::vector<std::string> paths;
    for (int i = 0; i < w().lstFile->count(); ++i)
      paths.push_back(w().lstFile->item(i)->text().toStdString());
    EXPECT_EQ(w().LV->topLevelItemCount(), w().lstFile->count()) << "the two lists in step";
    return paths;
  }

  // The row counts from 1. The selection is cleared first, so only this row is chosen: select(2)
  // leaves only "/m/2.mp3" selected.
  void select(int row) {
    w().LV->clearSelection();
    w().LV->topLevelItem(row - 1)->setSelected(true);
  }

  // Picks the item as a person does: a click on it in the open menu.
  static std::function<void(QMenu&)> clickOn(const char* item) {
    // Finds the action by object name and clicks the centre of its rectangle inside the menu. With
    // no match nothing is clicked, and poll then closes the menu without a choice.
    return [item](QMenu& menu) {
      for (QAction* action : menu.actions())
        if (action->objectName() == item)
          QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    };
  }

  FakeSystemDialogs dialogs;
  RecordingMessageBoxes boxes;
  RecordingShell shell;
  OpenedWindows opened;
  int processEnds = 0;
};

// What a command did, as seen from outside the window.
struct Seen {
  size_t openDialogs = 0;
  size_t folderDialogs = 0;
  size_t boxes = 0;
  std::vector<std::string> menus;
  std::vector<std::string> modals;
  std::vector<std::string> shellOpened;
  bool exited = false;  // setup.ini written and the process ended
  std::vector<std::string> queue = {"/m/1.flac", "/m/2.mp3", "/m/3.wav"};
  // The defaulted comparison compares every field, so an extra dialog, box or menu makes a case
  // fail.
  bool operator==(const Seen&) const = default;
};

// Lets Seen print its lists; {"a", "b"} prints as { "a" "b" }.
std::ostream& operator<<(std::ostream& out, const std::vector<std::string>& texts) {
  out << "{";
  for (const auto& t : texts) out << " \"" << t << "\"";
  return out << " }";
}

// Lets a failed comparison of two Seen values print every field, not just the bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "open dialogs " << s.openDialogs << ", folder dialogs " << s.folderDialogs
             << ", boxes " << s.boxes << ", menus " << s.menus << ", modals " << s.modals
             << ", shell " << s.shellOpened << ", exited " << s.exited << ", queue " << s.queue;
}

// The queue after row 2 ("/m/2.mp3") is removed from the three rows.
const std::vector<std::string> kWithoutRow2 = {"/m/1.flac", "/m/3.wav"};
// The page that Help asks the shell to open.
const std::string kTutorial = std::string(kHomePage) + "/tutorial.html";

}  // namespace

// ---- The menu tree -------------------------------------------------------------------------

TEST_F(Menus, TheCarrierHoldsTheFourMenusWithTheirItemsInOrder) {
  // The expected tree: each menu's object name and title, and its items in order, where "menuS" is
  // a separator with no caption.
  const struct {
    const char* menu;
    const char* title;
    std::vector<std::pair<const char*, const char*>> items;  // name, caption
  } tree[] = {
      {"menuFile",
       "File",
       {{"menuAddaFile", "Add a File(&A)"},
        {"menuAddaFolder", "Add a Folder(&F)"},
        {"menuS", ""},
        {"menuExit", "Exit(&E)"}}},
      {"menuOptions", "Options", {{"menuOption", "Options(&O)"}}},
      {"menuAbout", "About", {{"menuHelp", "Help(&H)"}, {"menuA", "About(&A)"}}},
      {"menuRemove",
       "Remove",
       {{"menuRemoveSelected", "Remove Selected"}, {"menuRemoveAll", "Remove All"}}},
  };
  frmMenu& f = carrier();
  EXPECT_TRUE(f.isHidden());
  // Only direct children are counted, so exactly four menus must hang from the carrier itself.
  const QList<QMenu*> menus = f.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(menus.size(), 4);
  for (const auto& top : tree) {
    auto* menu = f.findChild<QMenu*>(top.menu);
    ASSERT_TRUE(menu) << top.menu;
    EXPECT_EQ(menu->title(), top.title);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), qsizetype(top.items.size())) << top.menu;
    for (size_t i = 0; i < top.items.size(); ++i) {
      QAction* action = actions[qsizetype(i)];
      EXPECT_EQ(action->objectName(), top.items[i].first);
      // The only item that is a separator is the one named "menuS".
      EXPECT_EQ(action->isSeparator(), std::string(top.items[i].first) == "menuS");
      EXPECT_EQ(action->text(), top.items[i].second);
      EXPECT_TRUE(action->shortcut().isEmpty()) << top.items[i].first << " has no shortcut";
    }
  }
}

TEST_F(Menus, AccessKeysAreTheLettersAfterTheAmpersand) {
  // The key is the Alt chord of the letter after "&". "Remove Selected" and "Remove All" have no
  // "&", so they have none. Alt+A appears twice, in File and in About.
  const struct {
    QAction* item;
    QKeySequence key;
  } cases[] = {{carrier().menuAddaFile, QKeySequence("Alt+A")},
               {carrier().menuAddaFolder, QKeySequence("Alt+F")},
               {carrier().menuExit, QKeySequence("Alt+E")},
               {carrier().menuOption, QKeySequence("Alt+O")},
               {carrier().menuHelp, QKeySequence("Alt+H")},
               {carrier().menuA, QKeySequence("Alt+A")},
               {carrier().menuRemoveSelected, QKeySequence()},
               {carrier().menuRemoveAll, QKeySequence()}};
  for (const auto& c : cases)
    EXPECT_EQ(QKeySequence::mnemonic(c.item->text()), c.key) << c.item->objectName().toStdString();
}

// One carrier for the whole process: it outlives a main window and then serves the next one.
TEST_F(Menus, TheCarrierOutlivesTheWindowAndServesTheNextOne) {
  frmMenu* first = &carrier();
  // Destroys the main window but keeps the process's carrier.
  window.reset();
  EXPECT_EQ(frmMenu::existing(), first);
  first->menuA_Click();  // no window to write to: nothing happens
  EXPECT_TRUE(boxes.boxes.empty());

  // A new main window must pick up the same carrier, and its About item then reaches this window
  // and shows one box.
  start();
  EXPECT_EQ(&carrier(), first);
  first->menuA_Click();
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// ---- Items and their words -----------------------------------------------------------------

TEST_F(Menus, EachItemWritesItsWordIntoTheCommandBox) {
  QObject::disconnect(w().txtAction, nullptr, &w(), nullptr);  // only the word, no command
  // The words are not uniform. Add a File, About and Remove Selected write their names without
  // "menu" ("AddaFile", "A", "RemoveSelected"), while the others write their full item names.
  const struct {
    QAction* item;
    const char* word;
  } cases[] = {{carrier().menuAddaFile, "AddaFile"},
               {carrier().menuAddaFolder, "menuAddaFolder"},
               {carrier().menuExit, "menuExit"},
               {carrier().menuOption, "menuOption"},
               {carrier().menuHelp, "menuHelp"},
               {carrier().menuA, "A"},
               {carrier().menuRemoveSelected, "RemoveSelected"}};
  for (const auto& c : cases) {
    // Emptied first, so a word left by the item before cannot pass for this item's word.
    w().txtAction->setText(QString());
    c.item->trigger();
    EXPECT_EQ(w().txtAction->text(), c.word) << c.item->objectName().toStdString();
  }
}

TEST_F(Menus, RemoveAllEmptiesTheQueueWithoutAWord) {
  std::vector<QString> texts;
  QObject::connect(w().txtAction, &QLineEdit::textChanged,
                   [&](const QString& text) { texts.push_back(text); });
  // Remove All works on the queue directly, so the command box never changes.
  carrier().menuRemoveAll->trigger();
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(texts.empty());
}

// ---- The command channel -------------------------------------------------------------------

struct DispatchCase {
  // The name is the test's suffix and its printed form; word is written into txtAction; seen is
  // the outcome that is expected.
  const char* name;
  const char* word;
  Seen seen;
};

// gtest prints a failing parameter by its name, not by its bytes.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

class Dispatch : public Menus, public testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, TheWordRunsItsCommandAndTheBoxIsEmptiedAfterwards) {
  // With row 2 selected, RemoveSelected removes "/m/2.mp3", as kWithoutRow2 expects.
  select(2);
  std::vector<QString> texts;
  QObject::connect(w().txtAction, &QLineEdit::textChanged,
                   [&](const QString& text) { texts.push_back(text); });

  // The window handles textChanged while setText runs, so the command has finished when this
  // returns.
  w().txtAction->setText(QString::fromUtf8(GetParam().word));

  Seen seen;
  seen.openDialogs = dialogs.opened.size();
  seen.folderDialogs = dialogs.browsed.size();
  seen.boxes = boxes.boxes.size();
  for (const auto& m : opened.menus) seen.menus.push_back(m.name);
  seen.modals = opened.modals;
  seen.shellOpened = shell.opened;
  // Exit counts only if the process ended exactly once and setup.ini was written.
  seen.exited = processEnds == 1 && fileExists(program.file("setup.ini"));
  seen.queue = queued();
  EXPECT_EQ(seen, GetParam().seen);
  EXPECT_EQ(w().txtAction->text(), "");
  // The window's handler empties the box inside the change (the nested "" is seen first), and
  // emptying an empty box is no change.
  EXPECT_EQ(texts, (std::vector<QString>{"", QString::fromUtf8(GetParam().word)}));
}

// Only an exact match runs a command: "menuAddaFile" is an item's name but not its word, and
// "menuRemoveAll" has no word. gtest needs each name to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, Dispatch,
    testing::Values(
        DispatchCase{"RemoveSelected", "RemoveSelected", {.queue = kWithoutRow2}},
        DispatchCase{"About", "A", {.boxes = 1}},
        DispatchCase{"AddaFile", "AddaFile", {.openDialogs = 1}},
        DispatchCase{"AddaFolder", "menuAddaFolder", {.folderDialogs = 1}},
        DispatchCase{"Help", "menuHelp", {.shellOpened = {kTutorial}}},
        DispatchCase{"Options", "menuOption", {.modals = {"frmOptions"}}},
        DispatchCase{"Exit", "menuExit", {.exited = true}},
        // Near misses run nothing: case, blanks, a part of a word, an item's name.
        DispatchCase{"LowerCase", "removeselected", {}}, DispatchCase{"SmallA", "a", {}},
        DispatchCase{"TrailingBlank", "RemoveSelected ", {}},
        DispatchCase{"LeadingBlank", " A", {}}, DispatchCase{"CaseOfExit", "MenuExit", {}},
        DispatchCase{"ExitWithBlank", "menuExit ", {}},
        DispatchCase{"ItemName", "menuAddaFile", {}}, DispatchCase{"Newline", "AddaFile\n", {}},
        DispatchCase{"RemoveAllIsNoWord", "menuRemoveAll", {}}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

TEST_F(Menus, TheAboutBoxHasThreeLinesTheTitleAndNoIcon) {
  carrier().menuA->trigger();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const RecordedBox& box = boxes.boxes[0];
  EXPECT_EQ(box.title, "Quorlin");
  EXPECT_EQ(box.style, platform::kMbOk) << "an OK button only and no icon";
  // The text must be three lines split by "\r\n". For "A\r\nB\r\nH", first is 1 and second is 4,
  // since the search starts at 3, and substr(6) is "H". The two EXPECT_GT checks make the first
  // two lines non-empty.
  const size_t first = box.text.find("\r\n");
  const size_t second = box.text.find("\r\n", first + 2);
  ASSERT_NE(second, std::string::npos) << box.text;
  EXPECT_GT(first, 0u);
  EXPECT_GT(second, first + 2);
  EXPECT_EQ(box.text.substr(second + 2), kHomePage);
}

TEST_F(Menus, ChoosingRemoveSelectedTwiceRemovesTwice) {
  // The first removal takes "/m/1.flac". The rows then move up, so row 1 is "/m/2.mp3" and the
  // second removal takes it, leaving "/m/3.wav".
  select(1);
  carrier().menuRemoveSelected->trigger();
  select(1);
  carrier().menuRemoveSelected->trigger();
  EXPECT_EQ(queued(), std::vector<std::string>{"/m/3.wav"});
}

TEST_F(Menus, AWordThatOpensTheOpenDialogQueuesTheChosenFile) {
  // The fake open dialog hands out this path, and the window appends it after the three rows.
  dialogs.choices.push_back("/m/new.flac");
  carrier().menuAddaFile->trigger();
  EXPECT_EQ(queued(),
            (std::vector<std::string>{"/m/1.flac", "/m/2.mp3", "/m/3.wav", "/m/new.flac"}));
  EXPECT_EQ(w().txtAction->text(), "");
}

// ---- The toolbar ---------------------------------------------------------------------------

struct ToolbarCase {
  const char* name;
  int index;
  Seen seen;
};

void PrintTo(const ToolbarCase& c, std::ostream* out) { *out << c.name; }

class Toolbar : public Menus, public testing::WithParamInterface<ToolbarCase> {};

TEST_P(Toolbar, EachIndexRunsItsCommand) {
  select(2);
  // The indices that run commands are 0 to 4 and 6; 5, 7 and -1 run nothing. Index 1 opens the
  // Remove menu, which poll closes without a choice, since pick is empty.
  w().imgToolbar_Click(GetParam().index);

  Seen seen;
  seen.openDialogs = dialogs.opened.size();
  seen.folderDialogs = dialogs.browsed.size();
  seen.boxes = boxes.boxes.size();
  for (const auto& m : opened.menus) seen.menus.push_back(m.name);
  seen.modals = opened.modals;
  seen.shellOpened = shell.opened;
  seen.exited = processEnds == 1 && fileExists(program.file("setup.ini"));
  seen.queue = queued();
  EXPECT_EQ(seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Indices, Toolbar,
                         testing::Values(ToolbarCase{"AddAFile", 0, {.openDialogs = 1}},
                                         ToolbarCase{"RemoveMenu", 1, {.menus = {"menuRemove"}}},
                                         ToolbarCase{"Options", 2, {.modals = {"frmOptions"}}},
                                         ToolbarCase{"Help", 3, {.shellOpened = {kTutorial}}},
                                         ToolbarCase{"Exit", 4, {.exited = true}},
                                         ToolbarCase{"AddAFolder", 6, {.folderDialogs = 1}},
                                         ToolbarCase{"Five", 5, {}}, ToolbarCase{"Seven", 7, {}},
                                         ToolbarCase{"Negative", -1, {}}),
                         [](const testing::TestParamInfo<ToolbarCase>& info) {
                           return info.param.name;
                         });

TEST_F(Menus, TheRemoveMenuOpensAtThePointerAndItsChoiceHasRunWhenItCloses) {
  const QPoint pointer(300, 200);
  // The assertion confirms that the platform really moved the pointer, because the menu's place is
  // compared with it.
  QCursor::setPos(pointer);
  ASSERT_EQ(QCursor::pos(), pointer);
  select(2);
  opened.pick = clickOn("menuRemoveSelected");

  // The menu's exec runs inside this call, so the choice made by pick has taken effect when it
  // returns.
  w().imgToolbar_Click(1);

  ASSERT_EQ(opened.menus.size(), 1u);
  EXPECT_EQ(opened.menus[0].name, "menuRemove");
  EXPECT_EQ(opened.menus[0].place, pointer);
  EXPECT_EQ(queued(), kWithoutRow2);
  EXPECT_EQ(w().txtAction->text(), "");
}

TEST_F(Menus, RemoveAllFromThePopupEmptiesTheQueue) {
  opened.pick = clickOn("menuRemoveAll");
  w().imgToolbar_Click(1);
  EXPECT_TRUE(queued().empty());
  // After the queue is emptied, picText is not hidden.
  EXPECT_FALSE(w().picText->isHidden());
}

TEST_F(Menus, AClosedPopupRunsNothing) {
  select(2);
  // pick is empty, so poll closes the menu with no choice and row 2 stays.
  w().imgToolbar_Click(1);  // closed without a choice
  ASSERT_EQ(opened.menus.size(), 1u);
  EXPECT_EQ(queued().size(), 3u);
}

// A person's click on the Remove button, through the window.
TEST_F(Menus, ClickingTheRemoveButtonOpensTheRemoveMenu) {
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  PictureButton* button = w().imgToolbar.at(1);
  // The click must land on the button through the window, so the test first checks that the button
  // is the widget under its centre.
  const QPoint centre = button->geometry().center();
  ASSERT_EQ(w().childAt(centre), button);
  select(3);
  opened.pick = clickOn("menuRemoveSelected");
  // Sent to the window handle, so it passes through Qt's delivery to the child under the point.
  // select(3) makes the choice remove "/m/3.wav".
  QTest::mouseClick(w().windowHandle(), Qt::LeftButton, {}, centre);
  ASSERT_EQ(opened.menus.size(), 1u);
  EXPECT_EQ(opened.menus[0].name, "menuRemove");
  EXPECT_EQ(queued(), (std::vector<std::string>{"/m/1.flac", "/m/2.mp3"}));
}

TEST_F(Menus, ADisabledToolbarTakesNoClick) {
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  // Each button is disabled first, then each is clicked at its centre; none of them may open a
  // menu, a window or a dialog.
  for (auto& [index, button] : w().imgToolbar) button->setEnabled(false);
  for (auto& [index, button] : w().imgToolbar)
    QTest::mouseClick(w().windowHandle(), Qt::LeftButton, {}, button->geometry().center());
  EXPECT_TRUE(opened.menus.empty());
  EXPECT_TRUE(opened.modals.empty());
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_TRUE(dialogs.browsed.empty());
}

TEST_F(Menus, ChoosingExitByItsAccessKeySavesTheChoicesAndEnds) {
  // Moved up so the File menu opened below its button fits on the screen.
  w().move(0, -500);
  w().cmbOF->setCurrentIndex(3);
  // E is the access key of "Exit(&E)" in the File menu.
  opened.pick = [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_E); };
  w().imgMenu_Click(0);
  ASSERT_EQ(opened.menus.size(), 1u);
  EXPECT_EQ(opened.menus[0].name, "menuFile");
  EXPECT_EQ(processEnds, 1);
  ASSERT_TRUE(fileExists(program.file("setup.ini")));
  // The chosen cmbOF index, 3, is written as "3" at the end of setup.ini.
  EXPECT_TRUE(readWholeFile(program.file("setup.ini")).ends_with("\"3\"\r\n"));
}

// ---- The menu buttons ----------------------------------------------------------------------

TEST_F(Menus, EachMenuButtonOpensItsMenuBelowItself) {
  w().move(0, -500);  // so that the menus fit on the screen where they are put
  const struct {
    int index;
    const char* menu;
  } cases[] = {{0, "menuFile"}, {1, "menuOptions"}, {2, "menuAbout"}};
  for (const auto& c : cases) {
    opened.menus.clear();
    w().imgMenu_Click(c.index);
    ASSERT_EQ(opened.menus.size(), 1u) << c.index;
    EXPECT_EQ(opened.menus[0].name, c.menu);
    const QRect button = w().imgMenu.at(c.index)->geometry();
    // The menu opens one pixel below the button's last row: if the button's top is 500 and its
    // height 20, bottom() is 519 and the menu's top is 520.
    EXPECT_EQ(opened.menus[0].place, w().mapToGlobal(button.bottomLeft() + QPoint(0, 1))) << c.menu;
  }
  opened.menus.clear();
  // Indices outside 0 to 2 open no menu.
  for (int other : {-1, 3, 6}) w().imgMenu_Click(other);
  EXPECT_TRUE(opened.menus.empty());
}

TEST_F(Menus, TheOptionsMenuOffersOneItemThatOpensTheOptionsWindow) {
  opened.pick = clickOn("menuOption");
  w().imgMenu_Click(1);
  ASSERT_EQ(opened.menus.size(), 1u);
  // The Options item's choice opens frmOptions as a modal window, which poll notes and closes.
  EXPECT_EQ(opened.modals, std::vector<std::string>{"frmOptions"});
  EXPECT_EQ(carrier().menuOptions->actions().size(), 1);
}

// The menu buttons lie below the window's client area: only the toolbar's Remove menu can be
// opened by a person.
TEST_F(Menus, TheMenuButtonsCannotBeReached) {
  for (const auto& [index, button] : w().imgMenu) {
    const QPoint centre = button->geometry().center();
    // The centre lies outside the window's rectangle, so a click there cannot reach the button.
    EXPECT_FALSE(w().rect().contains(centre)) << index;
    EXPECT_NE(w().childAt(centre), button) << index;
  }
}

TEST_F(Menus, AMenuButtonClickedByTheProgramOpensItsMenu) {
  w().move(0, -500);
  // Emitting clicked skips the mouse, which cannot reach these buttons, and still opens the About
  // menu.
  emit w().imgMenu.at(2)->clicked();
  ASSERT_EQ(opened.menus.size(), 1u);
  EXPECT_EQ(opened.menus[0].name, "menuAbout");
}
