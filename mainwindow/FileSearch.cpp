#include "mainwindow/FileSearch.h"

#include <QListWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

#include "platform/FileSearch.h"
#include "platform/MessageLoop.h"
#include "widgets/PathText.h"

namespace {

// The sub-folders of one folder that are walked; the rest are only counted.
constexpr int kSubFolderSlots = 200;

// The folders (device and inode) one walk has listed.
using WalkedFolders = std::set<std::pair<uint64_t, uint64_t>>;

void walk(const std::string& folder, QListWidget& target, WalkedFolders& walked) {
  // Every entry of the folder; a folder that cannot be listed adds nothing.
  std::unique_ptr<platform::FolderListing> listing = platform::fileSearch().open(folder);
  if (!listing) return;
  // A folder met again, through a link, is walked only the first time: below itself it would be
  // walked without end, and links that fan out would walk it once for every road to it.
  const platform::FolderIdentity identity = listing->identity();
  if (!walked.insert({identity.device, identity.inode}).second) return;

  // Positions 1 to 200 hold the sub-folders to walk; position 0 stays empty.
  std::array<std::string, kSubFolderSlots + 1> subFolders;
  int subFolderCount = 0;

  auto take = [&](const platform::FoundEntry& entry) {
    const std::string path = folder + "/" + entry.name;
    if (entry.directory) {
      if (entry.name == "." || entry.name == "..") return;
      ++subFolderCount;
      if (subFolderCount <= kSubFolderSlots) subFolders[size_t(subFolderCount)] = path;
    } else {
      target.addItem(pathEntry(path));
    }
  };

  // The first entry, then the others, letting the window live between them.
  platform::FoundEntry entry;
  if (listing->next(entry)) take(entry);
  while (listing->next(entry)) {
    take(entry);
    platform::messageLoop().processPending();
    platform::messageLoop().processPending();
  }

  // Only one listing is open at a time.
  listing.reset();

  // The sub-folders, each walked whole before the next.
  for (int k = 1; k <= std::min(subFolderCount, kSubFolderSlots); ++k)
    walk(subFolders[size_t(k)], target, walked);
}

}  // namespace

void FindFiles(const std::string& folder, QListWidget& target) {
  WalkedFolders walked;
  walk(folder, target, walked);
}
