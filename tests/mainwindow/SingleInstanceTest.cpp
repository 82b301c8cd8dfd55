// One instance at a time: the advisory lock itself, and the program started twice.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <memory>

#include "StartedWindow.h"
#include "platform/Pipe.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"

namespace {

using State = platform::InstanceLock::State;

TEST(InstanceLock, IsExclusiveUntilItsHolderLetsGo) {
  TempFolder dir;
  const std::string path = dir.file("instance.lock");
  auto first = std::make_unique<platform::InstanceLock>(path);
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_EQ(platform::InstanceLock(path).state(), State::HeldByAnother);
  first.reset();
  EXPECT_EQ(platform::InstanceLock(path).state(), State::Held);
}

TEST(InstanceLock, AFileThatCannotBeOpenedIsUnavailable) {
  TempFolder dir;
  writeWholeFile(dir.file("plain"), "x");
  EXPECT_EQ(platform::InstanceLock(dir.file("plain") + "/instance.lock").state(),
            State::Unavailable);
  EXPECT_EQ(platform::InstanceLock(dir.file("missing") + "/instance.lock").state(),
            State::Unavailable);
  EXPECT_EQ(platform::InstanceLock("").state(), State::Unavailable);
}

// A tool the program started may outlive it; it must not keep the next start from running.
TEST(InstanceLock, IsNotInheritedByStartedTools) {
  TempFolder dir;
  const std::string path = dir.file("instance.lock");
  auto held = std::make_unique<platform::InstanceLock>(path);
  ASSERT_EQ(held->state(), State::Held);
  platform::PipeEnds pipe;
  ASSERT_TRUE(platform::createPipe(pipe, nullptr));
  const pid_t tool = platform::startProcess("sleep 30", pipe.writeEnd, nullptr);
  platform::closeDescriptor(pipe.writeEnd);
  platform::closeDescriptor(pipe.readEnd);
  ASSERT_GT(tool, 0);
  held.reset();
  // The tool's copy of the descriptor is closed as it starts; the kernel may finish that a moment
  // after the start returns. A tool that kept the lock would hold it for its 30 seconds.
  State state = State::HeldByAnother;
  for (int i = 0; i < 200 && state == State::HeldByAnother; ++i) {
    state = platform::InstanceLock(path).state();
    if (state == State::HeldByAnother) QThread::msleep(10);
  }
  EXPECT_EQ(state, State::Held);
  kill(tool, SIGKILL);
  platform::releaseProcess(tool);
}

TEST(InstanceLock, LiesInThePrivateTempFolder) {
  PrivateFolders runtime;
  EXPECT_EQ(platform::instanceLockPath(), runtime.path() + "/quorlin/instance.lock");
}

// The program, started as a user starts it, in a private temp folder of this test.
class ProgramStarts : public testing::Test {
 protected:
  std::unique_ptr<QProcess> startProgram() {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QUORLIN_PROGRAM_DIR "/quorlin", {});
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
  }

  // True once some process holds the lock, within ten seconds.
  bool lockTaken() {
    const std::string path = runtime.path() + "/quorlin/instance.lock";
    for (int i = 0; i < 1000; ++i) {
      if (platform::InstanceLock(path).state() == State::HeldByAnother) return true;
      QThread::msleep(10);
    }
    return false;
  }

  static void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();  // SIGKILL
    process.waitForFinished(10000);
  }

  PrivateFolders runtime;
};

TEST_F(ProgramStarts, ASecondStartEndsAtOnceAndTheFirstRunsOn) {
  auto first = startProgram();
  ASSERT_TRUE(lockTaken()) << first->readAll().toStdString();

  QElapsedTimer clock;
  clock.start();
  auto second = startProgram();
  ASSERT_TRUE(second->waitForFinished(10000)) << "the second start must end by itself";
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);

  EXPECT_FALSE(first->waitForFinished(300));
  EXPECT_EQ(first->state(), QProcess::Running);

  // A crash (SIGKILL) leaves no lock behind: the next start runs.
  stop(*first);
  auto third = startProgram();
  ASSERT_TRUE(lockTaken());
  EXPECT_FALSE(third->waitForFinished(300));
  EXPECT_EQ(third->state(), QProcess::Running) << third->readAll().toStdString();
  stop(*third);
}

}  // namespace
