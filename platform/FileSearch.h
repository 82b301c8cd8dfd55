// Listing the entries of one folder in the order the file system keeps them.
#pragma once

#include <cstdint>
#include <memory>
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
  // or when reading fails.
  virtual bool next(FoundEntry& entry) = 0;
  // The folder being listed.
  virtual FolderIdentity identity() const = 0;
};

class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // Opens the listing of folder. Returns nullptr when it cannot be opened (missing, not a
  // folder, access denied, name too long).
  virtual std::unique_ptr<FolderListing> open(const std::string& folder) = 0;
};

// The system's search (opendir and readdir).
FileSearch& fileSearch();

}  // namespace platform
