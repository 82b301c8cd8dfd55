#include "platform/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/UniqueFd.h"

namespace platform {
namespace {

// A folder's entries through opendir and readdir, never sorted.
class DirectoryListing : public FolderListing {
 public:
  DirectoryListing(UniqueDir dir, FolderIdentity identity)
      : dir_(std::move(dir)), identity_(identity) {}

  bool next(FoundEntry& entry) override {
    const dirent* found = readdir(dir_.get());
    if (!found) return false;  // the end, or a read that failed
    entry.name = found->d_name;
    entry.directory = isDirectory(*found);
    return true;
  }

  FolderIdentity identity() const override { return identity_; }

 private:
  // A folder, or a link that leads to one. A link that leads nowhere is not a folder.
  bool isDirectory(const dirent& found) const {
    if (found.d_type == DT_DIR) return true;
    if (found.d_type != DT_LNK && found.d_type != DT_UNKNOWN) return false;
    struct stat status {};
    if (fstatat(dirfd(dir_.get()), found.d_name, &status, 0) == 0) return S_ISDIR(status.st_mode);
    if (fstatat(dirfd(dir_.get()), found.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
      return S_ISDIR(status.st_mode);
    return false;
  }

  UniqueDir dir_;
  FolderIdentity identity_;
};

class SystemFileSearch : public FileSearch {
 public:
  std::unique_ptr<FolderListing> open(const std::string& folder) override {
    UniqueDir dir(opendir(folder.c_str()));
    if (!dir) return nullptr;
    struct stat status {};
    if (fstat(dirfd(dir.get()), &status) != 0) return nullptr;
    return std::make_unique<DirectoryListing>(
        std::move(dir), FolderIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino)});
  }
};

}  // namespace

FileSearch& fileSearch() {
  static SystemFileSearch system;
  return system;
}

}  // namespace platform
