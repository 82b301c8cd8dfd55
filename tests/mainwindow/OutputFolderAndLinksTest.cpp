// The output folder through the system's folder browser, and the help, home-page and feedback
// links opened through the shell.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <string>

#include "ChromeWindow.h"
#include "dialogs/FakeSystemDialogs.h"
#include "mainwindow/frmMainConversionWindow.h"
#include "resources/Skin.h"
#include "support/RecordingMessageBoxes.h"
#include "widgets/ClickLabel.h"
#include "widgets/PictureButton.h"

namespace {

// The colour that draws a label's text and underline: of the pixels where the window shows the
// label over the skin, the one farthest from the skin's own.
QColor inkOf(frmMain& w, const QWidget* label) {
  // Grabbed as RGB32 so each pixel is compared channel by channel against the skin at the same
  // coordinates: the label's window geometry is used to index both images.
  const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& skin = skin::background();
  const QRect place = label->geometry();
  QColor ink;
  int farthest = -1;
  for (int y = place.top(); y <= place.bottom(); ++y) {
    for (int x = place.left(); x <= place.right(); ++x) {
      const QRgb a = shot.pixel(x, y), b = skin.pixel(x, y);
      const int distance = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                           std::abs(qBlue(a) - qBlue(b));
      // Strictly greater keeps the first of equal pixels, and farthest starting at -1 means a
      // colour is returned even when every pixel matches the skin. Example: shot (48,70,84) over
      // skin (200,200,200) gives 152+130+116 = 398.
      if (distance > farthest) farthest = distance, ink = QColor(a);
    }
  }
  return ink;
}

using OutputFolder = ChromeWindowTest;

TEST_F(OutputFolder, TheBrowseButtonHandsTheBrowserItsRecordAndTakesTheChosenFolder) {
  frmMain& w = show();
  FakeSystemDialogs dialogs;
  dialogs.folderChoices = {"/srv/music/out"};
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, middleOf("cmdBrowse"));

  ASSERT_EQ(dialogs.browsed.size(), 1u);
  const platform::BrowseFolderRecord& handed = dialogs.browsed[0];
  EXPECT_EQ(handed.owner, &w);
  EXPECT_FALSE(handed.root.has_value()) << "from the desktop";
  EXPECT_EQ(handed.title, std::optional<std::string>("Please select a folder:"));
  // Compared with both the named constant and 1u, so a change to the constant's value fails here
  // as well.
  EXPECT_EQ(handed.flags, platform::kBifReturnOnlyFsDirs);
  EXPECT_EQ(handed.flags, 1u);
  EXPECT_EQ(handed.maxPath, 512u);
  EXPECT_EQ(handed.path.size(), 512u);
  // The buffer holds maxPath characters with no terminator yet; the browser writes the NUL.
  EXPECT_EQ(handed.path.find('\0'), std::string::npos) << "no NUL before the browser writes one";

  EXPECT_EQ(w.txtPath->text(), "/srv/music/out");
  // Checks the conversion window's copy as well as the text box.
  EXPECT_EQ(w.conversionWindow().txtPathText(), "/srv/music/out") << "what the run reads next";
}

TEST_F(OutputFolder, TheHiddenBrowseButtonDoesTheSame) {
  frmMain& w = start();
  FakeSystemDialogs dialogs;
  dialogs.folderChoices = {"/srv/a", "/srv/b"};
  // Drives the hidden button's signal and then the handler directly; each call takes the next
  // queued folder in order.
  emit w.imgBrowse->clicked();
  EXPECT_EQ(w.txtPath->text(), "/srv/a");
  w.cmdBrowse_Click();
  EXPECT_EQ(w.txtPath->text(), "/srv/b");
  EXPECT_EQ(dialogs.browsed.size(), 2u);
}

struct BrowseCase {
  const char* what;
  std::optional<std::string> chosen;  // nullopt: the user cancels
  bool kept;                          // false: txtPath becomes the default folder
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.what; }

class OutputFolderChoice : public ChromeWindowTest,
                           public testing::WithParamInterface<BrowseCase> {};

// Each case starts from an earlier folder in txtPath, so a kept choice replaces it and every other
// case must replace it with the default, not leave it.
TEST_P(OutputFolderChoice, SetsTheFolderOrTheDefault) {
  frmMain& w = start();
  w.txtPath->setText("/an/earlier/folder");
  FakeSystemDialogs dialogs;
  if (GetParam().chosen) dialogs.folderChoices = {*GetParam().chosen};
  RecordingMessageBoxes boxes;

  w.cmdBrowse_Click();

  // When kept is false the expected text is the program folder plus "/output", whatever was there
  // before.
  const std::string expected = GetParam().kept ? *GetParam().chosen : program.path() + "/output";
  EXPECT_EQ(w.txtPath->text().toStdString(), expected);
  // No case shows a message box, not even a cancel or a path that is too long.
  EXPECT_TRUE(boxes.boxes.empty());
}

// The buffer cases: "/" plus 510 letters is 511 characters, and with its NUL it fills the 512 of
// maxPath and is kept. "/" plus 511 letters is 512 characters, which leaves no room for the NUL,
// so the default is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFolderChoice,
    testing::Values(
        BrowseCase{"AFolder", "/home/user/Music", true},
        BrowseCase{"TheRootFolderEndsInASlash", "/", true},
        BrowseCase{"BlanksInTheNameStay", "/srv/My Music ", true},
        BrowseCase{"AnotherScript", "/srv/Музыка/日本", true},
        BrowseCase{"ThePathFillingTheBufferButItsNul", "/" + std::string(510, 'a'), true},
        BrowseCase{"APathTooLongForTheBufferGivesTheDefault", "/" + std::string(511, 'a'), false},
        BrowseCase{"CancelGivesTheDefaultWhateverWasThere", std::nullopt, false}),
    [](const testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.what); });

// The links, clicked as a person does (the help button lies outside the window: its click comes
// from the toolbar's help).
struct LinkCase {
  const char* what;
  const char* control;
  const char* target;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

class Links : public ChromeWindowTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(Links, OpenTheirAddressThroughTheShell) {
  frmMain& w = show();
  RecordingShell shell;
  auto* label = qobject_cast<ClickLabel*>(w.control(GetParam().control));
  ASSERT_NE(label, nullptr);
  // A label with no visible region cannot be reached by the pointer, so its signal is emitted
  // directly; any other label takes a real mouse click at its middle.
  if (label->visibleRegion().isEmpty())
    emit label->clicked();
  else
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, middleOf(GetParam().control));
  // Exactly one address is opened per click, and it is the case's target.
  EXPECT_EQ(shell.opened, std::vector<std::string>{GetParam().target});
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Links,
    testing::Values(LinkCase{"Help", "imgHelp", "https://quorlin.org/tutorial.html"},
                    LinkCase{"HomePage", "lblWeb", "https://quorlin.org"},
                    LinkCase{"Feedback", "lblFeed",
                             "mailto:feedback@quorlin.org?subject=Feedback/Bug Report"}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.what); });

TEST_F(Links, TheFeedbackMailCarriesItsSubject) {
  frmMain& w = start();
  RecordingShell shell;
  w.lblFeed_Click();
  ASSERT_EQ(shell.opened.size(), 1u);
  const QUrl mail(QString::fromStdString(shell.opened[0]));
  ASSERT_TRUE(mail.isValid());
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), "feedback@quorlin.org");
  // Decoded fully, so the space and slash in the subject are compared as written.
  EXPECT_EQ(mail.query(QUrl::FullyDecoded), "subject=Feedback/Bug Report");
}

TEST_F(Links, HelpClearsItsButtonsLook) {
  frmMain& w = start();
  RecordingShell shell;
  // The hover gives the help button its picture; the click must take it away again.
  w.imgHelp_MouseMove();
  ASSERT_TRUE(w.imgHelp->hasPicture());
  w.imgHelp_Click();
  EXPECT_FALSE(w.imgHelp->hasPicture());
}

TEST_F(Links, AShellThatCannotOpenThemShowsNothingAndChangesNothing) {
  frmMain& w = start();
  RecordingShell shell;
  // The shell now reports failure, yet all three attempts are still recorded, and the window must
  // neither show a box nor change state.
  shell.opens = false;
  RecordingMessageBoxes boxes;
  const QString folder = w.txtPath->text();
  w.imgHelp_Click();
  w.lblWeb_Click();
  w.lblFeed_Click();
  EXPECT_EQ(shell.opened.size(), 3u);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(w.txtPath->text(), folder);
  EXPECT_TRUE(w.lblFeed->isEnabled());
}

TEST_F(Links, ADisabledFeedbackLinkOpensNothing) {
  frmMain& w = show();
  RecordingShell shell;
  w.lblFeed->setEnabled(false);
  // A real click on the disabled label's middle must not reach the shell.
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, middleOf("lblFeed"));
  EXPECT_TRUE(shell.opened.empty());
}

// Whether two colours are the same to the eye (smoothed thin strokes come out a shade off).
bool alike(const QColor& a, const QColor& b) {
  // Sums the absolute channel differences and allows up to 12. For example, (48,70,84) and
  // (52,74,88) differ by 4+4+4 = 12 and count as alike.
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) <=
         12;
}

TEST_F(Links, ADisabledLinkLooksDisabled) {
  frmMain& w = show();
  const QColor linkColour(48, 70, 84);
  ASSERT_TRUE(alike(inkOf(w, w.lblFeed), linkColour));
  ASSERT_TRUE(alike(inkOf(w, w.lblWeb), linkColour));

  // The start command disables the feedback link for the run; the home-page link stays.
  w.lstFile->addItem("/music/a.flac");
  w.imgStart_Click();
  // Stopping the timer keeps the feedback link disabled without the conversion going on.
  w.Timer1->stop();  // the run itself is not wanted here
  ASSERT_FALSE(w.lblFeed->isEnabled());
  const QColor disabled = inkOf(w, w.lblFeed);
  // Greyed out means more than 40 lightness above the link colour.
  EXPECT_GT(disabled.lightness(), linkColour.lightness() + 40) << "greyed out, not link-dark";
  EXPECT_TRUE(alike(inkOf(w, w.lblWeb), linkColour));

  w.lblWeb->setEnabled(false);
  // Disabling the home-page link by hand must give it the same grey as the feedback link disabled
  // by the run.
  EXPECT_TRUE(alike(inkOf(w, w.lblWeb), disabled)) << "both links grey out alike";
  w.lblFeed->setEnabled(true);
  EXPECT_TRUE(alike(inkOf(w, w.lblFeed), linkColour)) << "enabled again, the link colour again";
}

}  // namespace
