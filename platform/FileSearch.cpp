#include "platform/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

// A folder's entries through opendir and readdir, never sorted.
class DirectoryListing : public FolderListing {
 public:
  DirectoryListing(DIR* dir, FolderIdentity identity) : dir_(dir), identity_(identity) {}
  ~DirectoryListing() override { closedir(dir_); }
  DirectoryListing(const DirectoryListing&) = delete;
  DirectoryListing& operator=(const DirectoryListing&) = delete;

  bool next(FoundEntry& entry) override {
    const dirent* found = readdir(dir_);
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
    if (fstatat(dirfd(dir_), found.d_name, &status, 0) == 0) return S_ISDIR(status.st_mode);
    if (fstatat(dirfd(dir_), found.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
      return S_ISDIR(status.st_mode);
    return false;
  }

  DIR* dir_;
  FolderIdentity identity_;
};

class SystemFileSearch : public FileSearch {
 public:
  std::unique_ptr<FolderListing> open(const std::string& folder) override {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return nullptr;
    struct stat status {};
    if (fstat(dirfd(dir), &status) != 0) {
      closedir(dir);
      return nullptr;
    }
    return std::make_unique<DirectoryListing>(
        dir, FolderIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino)});
  }
};

}  // namespace

FileSearch& fileSearch() {
  static SystemFileSearch system;
  return system;
}

}  // namespace platform
