#include "platform/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/UniqueFd.h"

namespace platform {
namespace {

FolderIdentity identityOf(const struct stat& status) {
  return {uint64_t(status.st_dev), uint64_t(status.st_ino)};
}

// A folder's entries through opendir and readdir, never sorted.
class DirectoryListing : public FolderListing {
 public:
  explicit DirectoryListing(UniqueDir dir) : dir_(std::move(dir)) {}

  bool next(FoundEntry& entry) override {
    // readdir leaves errno alone at the end and sets it when a read fails.
    errno = 0;
    const dirent* found = readdir(dir_.get());
    if (!found) {
      error_ = errno;
      return false;
    }
    entry.name = found->d_name;
    entry.directory = isDirectory(*found);
    return true;
  }

  int error() const override { return error_; }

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
  int error_ = 0;
};

class SystemFileSearch : public FileSearch {
 public:
  OpenedListing open(const std::string& folder) override {
    OpenedListing opened;
    UniqueDir dir(opendir(folder.c_str()));
    struct stat status {};
    if (!dir) {
      opened.error = errno;
      // A folder that is there but may not be listed still has an identity, so that a walk
      // meeting it again through a link knows it.
      if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        opened.identity = identityOf(status);
      return opened;
    }
    if (fstat(dirfd(dir.get()), &status) != 0) {
      opened.error = errno;
      return opened;
    }
    opened.identity = identityOf(status);
    opened.listing = std::make_unique<DirectoryListing>(std::move(dir));
    return opened;
  }
};

FileSearch* installed = nullptr;

}  // namespace

FileSearch& fileSearch() {
  if (installed) return *installed;
  static SystemFileSearch system;
  return system;
}

void setFileSearch(FileSearch* search) { installed = search; }

}  // namespace platform
