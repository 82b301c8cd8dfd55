// While it lives, the calling thread obeys file permission bits even when it runs as root: the
// capabilities that let root open any file (CAP_DAC_OVERRIDE, and CAP_DAC_READ_SEARCH for reading
// files and searching folders) leave the thread's effective set and come back on destruction.
// Other threads keep theirs, and so does a program the thread starts while root: exec gives root
// every capability again. Without root there is nothing to drop.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

class FileModesObeyed {
 public:
  FileModesObeyed() {
    ok_ = syscall(SYS_capget, &header_, saved_) == 0;
    if (!ok_) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
      lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    ok_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~FileModesObeyed() {
    if (ok_) syscall(SYS_capset, &header_, saved_);
  }
  FileModesObeyed(const FileModesObeyed&) = delete;
  FileModesObeyed& operator=(const FileModesObeyed&) = delete;

  // Whether permission bits now bind this thread.
  bool ok() const { return ok_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool ok_ = false;
};
