// Quorlin itself, started as a user starts it (its own program folder, private runtime and cache
// folders) and ended by a signal: SIGTERM, SIGINT and SIGHUP end it as a close of its window does,
// its own folder of temporary files removed, in the middle of a decode or with a message box open
// too, while one it was started with ignored stays ignored; a Quorlin killed by SIGKILL leaves its
// folder, which the next start removes; two Quorlins that share one cache folder keep to their own
// folders; and with the cache folder refused, the user's one fallback folder holds the lock and
// the files and goes at the end. The tests that queue a file and click need an X server (xvfb-run)
// and xdotool; the others run anywhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMain.h"
#include "platform/InstanceFolder.h"
#include "platform/SingleInstance.h"
#include "support/AudioFixtures.h"
#include "support/FileUrl.h"
#include "support/RunningProgram.h"
#include "support/SignalMasks.h"
#include "support/TempFolder.h"
#include "widgets/PictureButton.h"

namespace {

namespace fs = std::filesystem;
using State = platform::InstanceLock::State;

// The WAV of a 20-minute stereo 16-bit FLAC at 44100 Hz, header included.
constexpr std::uintmax_t kWholeWavBytes = 44 + 20ull * 60 * 44100 * 4;

// How long one step may take on a busy machine (a window to show, a program to end, a drag to
// be answered), and how long drags may be tried until one is taken.
constexpr int kStepDeadlineMs = 60000;
constexpr int kDropDeadlineMs = 180000;

// How a test starts Quorlin. Every start has this test's cache home and system temporary folder,
// and SIGTERM, SIGINT and SIGHUP at their default action (whatever the test itself was started
// with) but for one the test wants ignored.
struct Start {
  const TempFolder* runtime = nullptr;  // nothing: XDG_RUNTIME_DIR unset
  int ignored = 0;                      // a signal started ignored, 0 for none
};

class ProgramEnd : public testing::Test {
 protected:
  ProgramEnd() {
    // The program folder: a copy of the program (its folder is where it finds data/ and
    // setup.ini) with the build's tools, and a setup.ini that names a private output folder.
    copyProgram(QUORLIN_PROGRAM_DIR "/quorlin", program.file("quorlin"));
    fs::create_directory_symlink(QUORLIN_PROGRAM_DIR "/data", program.file("data"));
    fs::create_directory(out);
    writeWholeFile(program.file("setup.ini"), setupIni());
  }

  std::string setupIni() const { return "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"" + out + "\"\r\n\"0\"\r\n"; }

  // Starts Quorlin with the runtime folder given and this test's cache folder.
  std::unique_ptr<QProcess> start(const TempFolder& runtime) { return start(Start{&runtime}); }

  std::unique_ptr<QProcess> start(const Start& how) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (how.runtime) {
      env.insert("XDG_RUNTIME_DIR", QString::fromStdString(how.runtime->path()));
    } else {
      env.remove("XDG_RUNTIME_DIR");
    }
    env.insert("XDG_CACHE_HOME", QString::fromStdString(cache.path()));
    env.insert("TMPDIR", QString::fromStdString(tmp.path()));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const int ignored = how.ignored;
    process->setChildProcessModifier([ignored] {
      // Between fork and exec: only async-signal-safe calls.
      for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = signal == ignored ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
      }
    });
    process->start(QString::fromStdString(program.file("quorlin")), {});
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
  }

  std::string tempRoot() const { return cache.file("quorlin"); }
  // The user's folder in the system's temporary folder, which serves when the cache folder is
  // refused.
  std::string fallback() const { return tmp.file("quorlin-" + std::to_string(getuid())); }
  // The cache folder refused (open to others), or usable again.
  void refuseCacheFolder() const {
    fs::create_directories(tempRoot());
    fs::permissions(tempRoot(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  }
  void allowCacheFolder() const { fs::permissions(tempRoot(), fs::perms::owner_all); }

  // The instance folders in root, sorted.
  std::vector<std::string> ownFolders() const { return ownFoldersIn(tempRoot()); }
  static std::vector<std::string> ownFoldersIn(const std::string& root) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
      const std::string name = entry.path().filename().string();
      if (platform::isInstanceFolderName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Everything in root, sorted.
  std::vector<std::string> tempRootEntries() const { return entriesOf(tempRoot()); }
  static std::vector<std::string> entriesOf(const std::string& root) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
      names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Waits for an instance folder in root that is not among known, held by a running Quorlin; ""
  // when none comes in time.
  std::string newFolder(const std::vector<std::string>& known) {
    return newFolderIn(tempRoot(), known);
  }
  static std::string newFolderIn(const std::string& root, const std::vector<std::string>& known) {
    std::string found;
    const auto appeared = [&] {
      for (const std::string& name : ownFoldersIn(root)) {
        if (std::find(known.begin(), known.end(), name) == known.end() && heldIn(root, name)) {
          found = name;
          return true;
        }
      }
      return false;
    };
    return QTest::qWaitFor(appeared, kStepDeadlineMs) ? found : "";
  }

  bool held(const std::string& folder) const { return heldIn(tempRoot(), folder); }
  static bool heldIn(const std::string& root, const std::string& folder) {
    return fs::exists(root + "/" + folder + "/lock") &&
           platform::InstanceLock(root + "/" + folder + "/lock").state() == State::HeldByAnother;
  }

  // Sends the signal and waits for the end; the exit code, -1 when it did not end normally.
  static int endBy(QProcess& process, int signal) {
    EXPECT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    if (!process.waitForFinished(kStepDeadlineMs)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  TempFolder program;
  TempFolder cache;
  TempFolder tmp;
  TempFolder media;
  const std::string out = media.file("out");
};

class EndSignal : public ProgramEnd, public testing::WithParamInterface<int> {};

// The same end as the window's close command: the own folder goes, setup.ini is not written, and
// the one-instance lock is free for the next start.
TEST_P(EndSignal, EndsQuorlinAsItsWindowsCloseDoes) {
  TempFolder runtime;
  auto quorlin = start(runtime);
  const std::string own = newFolder({});
  ASSERT_FALSE(own.empty()) << "start-up makes the own folder";
  fs::create_directories(tempRoot() + "/" + own + "/tmp");
  writeWholeFile(tempRoot() + "/" + own + "/tmp/tmp.wav", "RIFF");

  EXPECT_EQ(endBy(*quorlin, GetParam()), 0);

  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
  EXPECT_EQ(readWholeFile(program.file("setup.ini")), setupIni());
  EXPECT_EQ(platform::InstanceLock(runtime.file("quorlin/instance.lock")).state(), State::Held);
}

INSTANTIATE_TEST_SUITE_P(Each, EndSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// One home folder on two machines: two Quorlins with runtime folders of their own share the cache
// folder. Each keeps to its own folder, a start's sweep leaves a running one's folder alone, and
// only the folder of one that was killed goes at the next start.
TEST_F(ProgramEnd, QuorlinsSharingACacheFolderKeepApartAndAKilledOnesFolderGoesAtTheNextStart) {
  TempFolder runtimeA, runtimeB;
  auto a = start(runtimeA);
  const std::string folderA = newFolder({});
  ASSERT_FALSE(folderA.empty());
  auto b = start(runtimeB);
  const std::string folderB = newFolder({folderA});
  ASSERT_FALSE(folderB.empty()) << "the second start runs beside the first";
  EXPECT_NE(folderA, folderB);
  EXPECT_TRUE(held(folderA)) << "the second start's sweep leaves the first one's folder";
  EXPECT_EQ(ownFolders(),
            (std::vector<std::string>{std::min(folderA, folderB), std::max(folderA, folderB)}));

  // A is killed: it cannot tidy up, and its decoded WAV stays until the next start.
  const std::string wavOfA = tempRoot() + "/" + folderA + "/tmp/tmp.wav";
  fs::create_directories(tempRoot() + "/" + folderA + "/tmp");
  writeWholeFile(wavOfA, "RIFF");
  EXPECT_EQ(endBy(*a, SIGKILL), -1);
  EXPECT_TRUE(fs::exists(wavOfA));

  auto c = start(runtimeA);
  const std::string folderC = newFolder({folderA, folderB});
  ASSERT_FALSE(folderC.empty());
  EXPECT_FALSE(fs::exists(tempRoot() + "/" + folderA));
  EXPECT_TRUE(held(folderB));

  EXPECT_EQ(endBy(*b, SIGTERM), 0);
  EXPECT_EQ(ownFolders(), std::vector<std::string>{folderC}) << "B takes only its own folder";
  EXPECT_EQ(endBy(*c, SIGTERM), 0);
  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
}

class IgnoredAtStart : public ProgramEnd, public testing::WithParamInterface<int> {};

// Started with the signal ignored (nohup; a background job of a script): Quorlin leaves it
// ignored, so that the signal, sent, is dropped at once and Quorlin runs on; SIGTERM still ends it
// as a close of its window does.
TEST_P(IgnoredAtStart, StaysIgnoredAndSigtermStillEndsQuorlin) {
  const int ignored = GetParam();
  TempFolder runtime;
  auto quorlin = start(Start{&runtime, ignored});
  const std::string own = newFolder({});
  ASSERT_FALSE(own.empty()) << "start-up is over";
  const auto pid = static_cast<pid_t>(quorlin->processId());
  EXPECT_TRUE(signalMask(pid, "SigIgn") & signalBit(ignored)) << "left ignored";
  EXPECT_TRUE(signalMask(pid, "SigCgt") & signalBit(SIGTERM)) << "SIGTERM is caught";

  ASSERT_EQ(::kill(pid, ignored), 0);
  // The system drops an ignored signal as it is sent, or, while a thread of Quorlin blocks it for
  // a moment (one starting a thread does), as it is delivered: then it has done all it will do.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return !((signalMask(pid, "ShdPnd") | signalMask(pid, "SigPnd")) & signalBit(ignored));
      },
      kStepDeadlineMs))
      << "the signal was dealt with";
  EXPECT_TRUE(held(own)) << "Quorlin runs on";

  EXPECT_EQ(endBy(*quorlin, SIGTERM), 0);
  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
  EXPECT_EQ(platform::InstanceLock(runtime.file("quorlin/instance.lock")).state(), State::Held);
}

INSTANTIATE_TEST_SUITE_P(Each, IgnoredAtStart, testing::Values(SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// No runtime folder and the cache folder refused: the one-window lock lies in the user's one
// fallback folder, so a second start ends at once, without a window, while the first runs on;
// the first takes that folder away when it ends.
TEST_F(ProgramEnd, WithoutRuntimeFolderAndWithTheCacheFolderRefusedASecondStartEndsAtOnce) {
  refuseCacheFolder();
  auto first = start(Start{});
  // Start-up is over once its own folder is held, wherever in the system's temporary folder.
  std::string own;
  const auto ownFolderHeld = [&] {
    std::error_code error;
    for (const auto& root : fs::directory_iterator(tmp.path(), error)) {
      for (const std::string& name : ownFoldersIn(root.path())) {
        if (heldIn(root.path(), name)) own = root.path() / name;
      }
    }
    return !own.empty();
  };
  ASSERT_TRUE(QTest::qWaitFor(ownFolderHeld, kStepDeadlineMs));

  auto second = start(Start{});
  ASSERT_TRUE(second->waitForFinished(kStepDeadlineMs)) << "the second start must end by itself";
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(fs::path(own).parent_path(), fallback()) << "the user's one fallback folder serves";
  EXPECT_TRUE(heldIn(fallback(), fs::path(own).filename())) << "the first runs on";
  EXPECT_EQ(ownFoldersIn(fallback()), std::vector<std::string>{fs::path(own).filename()});

  EXPECT_EQ(endBy(*first, SIGTERM), 0);
  EXPECT_FALSE(fs::exists(fallback())) << "the fallback folder went";
}

// Two Quorlins with runtime folders of their own and the cache folder refused share the fallback
// folder: the first to end leaves the other's folder and files, the last takes the fallback away.
TEST_F(ProgramEnd, QuorlinsSharingTheFallbackFolderLeaveEachOthersFilesAndTheLastTakesItAway) {
  refuseCacheFolder();
  TempFolder runtimeA, runtimeB;
  auto a = start(runtimeA);
  const std::string folderA = newFolderIn(fallback(), {});
  ASSERT_FALSE(folderA.empty());
  auto b = start(runtimeB);
  const std::string folderB = newFolderIn(fallback(), {folderA});
  ASSERT_FALSE(folderB.empty()) << "the second start runs beside the first";
  const std::string wavOfB = fallback() + "/" + folderB + "/tmp/tmp.wav";
  fs::create_directories(fs::path(wavOfB).parent_path());
  writeWholeFile(wavOfB, "RIFF");

  EXPECT_EQ(endBy(*a, SIGTERM), 0);
  EXPECT_EQ(ownFoldersIn(fallback()), std::vector<std::string>{folderB});
  EXPECT_TRUE(heldIn(fallback(), folderB));
  EXPECT_EQ(readWholeFile(wavOfB), "RIFF");

  EXPECT_EQ(endBy(*b, SIGTERM), 0);
  EXPECT_FALSE(fs::exists(fallback()));
}

// A Quorlin killed while the fallback served leaves its folder there; the next start removes it,
// whether the fallback serves that start too (its sweep) or the cache folder serves again (then
// the whole fallback folder goes), and nothing is left once that one ends.
class AfterAKillInTheFallback : public ProgramEnd, public testing::WithParamInterface<bool> {};

TEST_P(AfterAKillInTheFallback, TheNextStartRemovesWhatWasLeft) {
  const bool cacheServesAgain = GetParam();
  refuseCacheFolder();
  auto killed = start(Start{});
  const std::string left = newFolderIn(fallback(), {});
  ASSERT_FALSE(left.empty());
  const std::string wav = fallback() + "/" + left + "/tmp/tmp.wav";
  fs::create_directories(fs::path(wav).parent_path());
  writeWholeFile(wav, "RIFF");
  EXPECT_EQ(endBy(*killed, SIGKILL), -1);
  EXPECT_TRUE(fs::exists(wav)) << "a killed Quorlin cannot tidy up";

  if (cacheServesAgain) allowCacheFolder();
  auto next = start(Start{});
  if (cacheServesAgain) {
    ASSERT_FALSE(newFolder({}).empty());
    EXPECT_FALSE(fs::exists(fallback()));
  } else {
    ASSERT_FALSE(newFolderIn(fallback(), {left}).empty());
    EXPECT_FALSE(fs::exists(fallback() + "/" + left));
  }
  EXPECT_EQ(endBy(*next, SIGTERM), 0);
  EXPECT_FALSE(fs::exists(fallback()));
}

INSTANTIATE_TEST_SUITE_P(NextStart, AfterAKillInTheFallback, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "InTheCacheFolder" : "InTheFallback");
                         });

// The same program on a real X server, queued and driven with the pointer by xdotool.
class ProgramOnScreen : public ProgramEnd {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  }

  static std::string xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const RunResult result = runProgram(argv, /*stdoutOnly=*/true);
    EXPECT_EQ(result.exitCode, 0) << "xdotool " << arguments.front();
    return result.output;
  }

  static std::vector<std::string> at(QPoint point) {
    return {"mousemove", std::to_string(point.x()), std::to_string(point.y())};
  }

  // The place of the program's main window on the screen: its visible window of the main
  // window's size. A null rectangle when none shows in time.
  static QRect mainWindowOf(const QProcess& process) {
    const QSize size = frmMain().size();
    QRect found;
    const auto shown = [&] {
      const RunResult ids = runProgram(
          {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(process.processId())},
          true);
      for (const QString& id : QString::fromStdString(ids.output).split('\n')) {
        if (id.trimmed().isEmpty()) continue;
        const QRect place = placeOf(id.trimmed().toStdString());
        if (place.size() == size) found = place;
      }
      return !found.isNull();
    };
    return QTest::qWaitFor(shown, kStepDeadlineMs) ? found : QRect();
  }

  static QRect placeOf(const std::string& window) {
    const RunResult info = runProgram({"xwininfo", "-id", window}, true);
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : QString::fromStdString(info.output).split('\n')) {
      const int value = line.section(':', 1).trimmed().toInt();
      if (line.contains("Absolute upper-left X")) x = value;
      if (line.contains("Absolute upper-left Y")) y = value;
      if (line.trimmed().startsWith("Width:")) width = value;
      if (line.trimmed().startsWith("Height:")) height = value;
    }
    return QRect(x, y, width, height);
  }

  // Where a control of the main window lies, in the window: the design's own layout.
  static QPoint middleOf(const std::function<QWidget*(frmMain&)>& control) {
    frmMain design;
    return control(design)->geometry().center();
  }

  // Drags the file from a program of its own (as from a file manager) onto the list of the
  // window at place; true when the drop was taken. The source stays until the test ends: the list
  // reads the file's name from it after the drop. The window answers each place the pointer
  // reaches in its own time, and a release before its answer is refused; such a drag, which left
  // the queue as it was, is made again, until one is taken or the deadline has passed.
  bool dropOnList(const QRect& place, const std::string& path) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kDropDeadlineMs) {
      const std::string outcome = dragOntoList(place, path);
      if (outcome == "copy") return true;
      if (outcome != "refused") return false;
    }
    return false;
  }

  // One drag onto the list: the source's word for its end ("copy", "refused", ...), "" when the
  // source did not start or the drag never ended.
  std::string dragOntoList(const QRect& place, const std::string& path) {
    source_ = std::make_unique<RunningProgram>(
        std::vector<std::string>{QUORLIN_TEST_PROGRAMS_DIR "/drop_source", "40", "40",
                                 fileUrl(path).toEncoded().toStdString()},
        true);
    std::string said;
    const auto lineSaid = [&] {
      said += source_->read(50);
      return said.find('\n') != std::string::npos;
    };
    if (!QTest::qWaitFor(lineSaid, kStepDeadlineMs) || said.rfind("ready", 0) != 0) return "";
    const QPoint from(80, 80);
    const QPoint target = place.topLeft() + middleOf([](frmMain& w) { return w.LV; });
    // The pointer travels as a hand moves it, pausing at each step.
    std::vector<std::string> drag = at(from);
    for (const std::string& word : {"mousedown", "1", "sleep", "0.3"}) drag.push_back(word);
    for (const QPoint& step : {from + QPoint(15, 15), (from + target) / 2, target - QPoint(4, 2)}) {
      for (const std::string& word : at(step)) drag.push_back(word);
      for (const std::string& word : {"sleep", "0.3"}) drag.push_back(word);
    }
    for (const std::string& word : at(target)) drag.push_back(word);
    for (const std::string& word : {"sleep", "1.5", "mouseup", "1"}) drag.push_back(word);
    xdotool(drag);
    said.clear();
    if (!QTest::qWaitFor(lineSaid, kStepDeadlineMs)) return "";
    return said.substr(0, said.find('\n'));
  }

  static void clickConvert(const QRect& place) {
    std::vector<std::string> click =
        at(place.topLeft() + middleOf([](frmMain& w) { return w.imgConvert; }));
    for (const std::string& word : {"click", "1"}) click.push_back(word);
    xdotool(click);
  }

  // Starts Quorlin, drops the long FLAC on its list and clicks Convert; returns the decoded WAV
  // once the decode is under way, "" when it did not begin.
  std::string startDecoding(std::unique_ptr<QProcess>& quorlin, const TempFolder& runtime) {
    fixtures::makeLongFlac(longFlac, 20 * 60);
    quorlin = start(runtime);
    const std::string own = newFolder({});
    const QRect place = mainWindowOf(*quorlin);
    if (own.empty() || place.isNull()) return "";
    EXPECT_TRUE(dropOnList(place, longFlac));
    clickConvert(place);
    const std::string wav = tempRoot() + "/" + own + "/tmp/tmp.wav";
    const auto decoding = [&] {
      std::error_code error;
      const std::uintmax_t bytes = fs::file_size(wav, error);
      return !error && bytes > 0;
    };
    return QTest::qWaitFor(decoding, 60000) ? wav : "";
  }

  // Whether any process runs with this argument (the decoder Quorlin started, still at work).
  static bool runsWithArgument(const std::string& argument) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      std::ifstream file(entry.path() / "cmdline", std::ios::binary);
      for (std::string word; std::getline(file, word, '\0');) {
        if (word == argument) return true;
      }
    }
    return false;
  }

  const std::string longFlac = media.file("long.flac");

 private:
  std::unique_ptr<RunningProgram> source_;
};

// A logout during the decode of a long FLAC: Quorlin ends at once, and neither the decoded WAV
// nor its own folder is left. SoX goes on decoding into a file that no longer has a name.
TEST_F(ProgramOnScreen, SigtermDuringADecodeEndsQuorlinAndLeavesNoDecodedWav) {
  TempFolder runtime;
  std::unique_ptr<QProcess> quorlin;
  const std::string wav = startDecoding(quorlin, runtime);
  ASSERT_FALSE(wav.empty()) << "the decode began";

  EXPECT_EQ(endBy(*quorlin, SIGTERM), 0);
  std::error_code error;
  const std::uintmax_t bytesAtTheEnd = fs::file_size(wav, error);
  EXPECT_TRUE(error) << "the WAV is gone; " << bytesAtTheEnd << " bytes left";
  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
  // SoX decodes the rest (about a second) into a file without a name: once it has ended, nothing
  // has come back.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !runsWithArgument(longFlac); }, 60000))
      << "the decoder ended";
  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(out)) << "nothing was encoded";
}

// Killed during the decode, Quorlin leaves its folder with the WAV; the next start removes both.
TEST_F(ProgramOnScreen, AfterSigkillDuringADecodeTheNextStartRemovesWhatWasLeft) {
  TempFolder runtime;
  std::unique_ptr<QProcess> quorlin;
  const std::string wav = startDecoding(quorlin, runtime);
  ASSERT_FALSE(wav.empty()) << "the decode began";
  std::error_code error;
  EXPECT_LT(fs::file_size(wav, error), kWholeWavBytes) << "killed in the middle of the decode";

  EXPECT_EQ(endBy(*quorlin, SIGKILL), -1);
  EXPECT_TRUE(fs::exists(wav)) << "a killed Quorlin cannot tidy up";
  const std::string left = fs::path(wav).parent_path().parent_path().filename().string();

  auto next = start(runtime);
  const std::string own = newFolder({left});
  ASSERT_FALSE(own.empty());
  EXPECT_FALSE(fs::exists(wav));
  EXPECT_EQ(ownFolders(), std::vector<std::string>{own});
  EXPECT_EQ(endBy(*next, SIGTERM), 0);
  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
}

// A message box runs a loop of its own: the signal ends Quorlin from there too.
TEST_F(ProgramOnScreen, SigtermWithAMessageBoxOpenEndsQuorlin) {
  TempFolder runtime;
  auto quorlin = start(runtime);
  ASSERT_FALSE(newFolder({}).empty());
  const QRect place = mainWindowOf(*quorlin);
  ASSERT_FALSE(place.isNull());
  clickConvert(place);  // an empty queue: "Please add a file"
  const std::string pid = std::to_string(quorlin->processId());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return !runProgram({"xdotool", "search", "--all", "--onlyvisible", "--pid", pid, "--name",
                            "^Add$"},
                           true)
                    .output.empty();
      },
      kStepDeadlineMs))
      << "the box shows";

  EXPECT_EQ(endBy(*quorlin, SIGTERM), 0);
  EXPECT_EQ(tempRootEntries(), std::vector<std::string>{});
}

}  // namespace
