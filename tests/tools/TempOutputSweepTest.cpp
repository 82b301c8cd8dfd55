// The temporary files of conv in an output folder: a new conv removes those that a killed conv
// left, and never one that a running conv holds, wherever that conv runs (one home folder on the
// network serves several machines, and a process id from another machine means nothing here).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "tools/conv/TempOutput.h"

namespace {

// A process id that no process here can have: above the largest that Linux hands out.
const std::string kNoProcessHere = "999999999";

// Another process that holds the lock on a file, as a conv running elsewhere holds its own.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path)
      : program_({"flock", "--exclusive", path, "-c", "echo locked; exec sleep 60"}) {
    std::string said;
    while (said.find("locked") == std::string::npos && !program_.atEnd()) {
      said += program_.read(5000);
    }
    held_ = said.find("locked") != std::string::npos;
  }
  bool held() const { return held_; }
  pid_t pid() const { return program_.pid(); }

 private:
  RunningProgram program_;
  bool held_ = false;
};

// Whether another process can take the lock on path at once.
bool lockIsFree(const std::string& path) {
  return runProgram({"flock", "--exclusive", "--nonblock", path, "true"}).exitCode == 0;
}

TEST(TempOutputSweep, RemovesOnlyFilesThatNoRunningConvHolds) {
  TempFolder folder;
  const std::string heldElsewhere = ".conv-" + kNoProcessHere + "-Held01.mp3";
  const std::string leftByAKilledConv = ".conv-" + kNoProcessHere + "-Left01.mp3";
  writeWholeFile(folder.file(leftByAKilledConv), "half an mp3");
  writeWholeFile(folder.file("song.mp3"), "a user's file");
  LockHolder holder(folder.file(heldElsewhere));
  ASSERT_TRUE(holder.held());
  // A conv of this machine that has not taken its lock yet: its process is alive.
  const std::string notYetLocked = ".conv-" + std::to_string(holder.pid()) + "-Fresh1.mp3";
  writeWholeFile(folder.file(notYetLocked), "");

  conv::TempOutput temp;
  conv::Failure failure;
  ASSERT_TRUE(temp.create(folder.file("out.mp3"), &failure)) << failure.detail;
  const std::string own = temp.path().substr(folder.path().size() + 1);
  EXPECT_EQ(own.rfind(".conv-" + std::to_string(getpid()) + "-", 0), 0u) << own;

  std::vector<std::string> expected = {heldElsewhere, notYetLocked, own, "song.mp3"};
  std::sort(expected.begin(), expected.end());
  std::string listing;
  for (const std::string& name : expected) listing += (listing.empty() ? "" : " ") + name;
  EXPECT_EQ(folderListing(folder.path()), listing);

  // Its own file is held until it is put in place, and free afterwards.
  EXPECT_FALSE(lockIsFree(temp.path()));
  ASSERT_TRUE(temp.commit(&failure)) << failure.detail;
  EXPECT_TRUE(lockIsFree(folder.file("out.mp3")));
}

}  // namespace
