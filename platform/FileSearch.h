// Listing the entries of one folder in the order the file system keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One entry of a folder, "." and ".." included.
struct FoundEntry {
  // The entry's name exactly as the file system holds it (a name may end in blanks).
  std::string name;
  // True for a folder, and for a link that leads to one.
  bool directory = false;
};

// Which folder a listing reads: two listings of one folder (reached by any path) have equal
// identities.
struct FolderIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// One open listing; destroying it closes it.
class FolderListing {
 public:
  virtual ~FolderListing() = default;
  // The next entry, unsorted. Returns false, leaving entry as it was, at the end of the listing
  // or when reading fails (error() then says why).
  virtual bool next(FoundEntry& entry) = 0;
  // Why reading stopped before the end, as an errno value (EIO, ...); 0 while it goes on and
  // after the whole listing was read.
  virtual int error() const = 0;
};

// The listing of a folder, or why there is none.
struct OpenedListing {
  // nullptr when the folder cannot be listed.
  std::unique_ptr<FolderListing> listing;
  // Which folder it is, also when it is there but cannot be listed (access denied); nullopt when
  // no folder can be found at that path.
  std::optional<FolderIdentity> identity;
  // Why it cannot be listed, as an errno value (EACCES, ENOENT, ENOTDIR, ENAMETOOLONG, ...); 0
  // when it can.
  int error = 0;
};

class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // Opens the listing of folder. On failure the listing is nullptr and error says why.
  virtual OpenedListing open(const std::string& folder) = 0;
};

// The search in use: the system's (opendir and readdir) until another is installed.
FileSearch& fileSearch();

// Installs a search (not owned); nullptr goes back to the system's.
void setFileSearch(FileSearch* search);

}  // namespace platform
