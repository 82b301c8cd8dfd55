// Putting the output in place: a file whose last writes were lost never takes the older output's
// place. A network file system may say so only when a descriptor of the file is closed, and no
// local one ever fails a close, so the close is the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "AudioFiles.h"
#include "support/TempFolder.h"
#include "tools/conv/TempOutput.h"

namespace {

struct CloseEnd {
  const char* name;
  int error;           // of the close; 0 when it works
  const char* reason;  // of the failed commit
};

const CloseEnd kCloseEnds[] = {
    {"Closed", 0, ""},
    {"WritesLost", EIO, "the output cannot be written: Input/output error"},
    {"DiskFull", ENOSPC, "the disk is full"},
    {"QuotaExceeded", EDQUOT, "the disk is full"},
};

TEST(TempOutputCommit, KeepsTheOlderOutputWhenTheCloseReportsLostWrites) {
  for (const CloseEnd& end : kCloseEnds) {
    SCOPED_TRACE(end.name);
    TempFolder folder;
    const std::string out = folder.file("out.mp3");
    writeWholeFile(out, "the older output");
    conv::TempOutput::FileCalls calls;
    calls.close = [&end](int fd) {
      ::close(fd);
      if (end.error == 0) return 0;
      errno = end.error;
      return -1;
    };
    conv::TempOutput temp(calls);
    conv::Failure failure;
    ASSERT_TRUE(temp.create(out, &failure)) << failure.detail;
    const std::string encoded = "the new output";
    ASSERT_EQ(write(temp.fd(), encoded.data(), encoded.size()),
              static_cast<ssize_t>(encoded.size()));

    const bool committed = temp.commit(&failure);
    EXPECT_EQ(committed, end.error == 0);
    EXPECT_EQ(committed ? "" : failure.reason, end.reason);
    EXPECT_EQ(readWholeFile(out), end.error == 0 ? encoded : "the older output");
    EXPECT_EQ(folderListing(folder.path()), "out.mp3");
  }
}

}  // namespace
