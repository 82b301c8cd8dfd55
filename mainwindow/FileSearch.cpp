#include "mainwindow/FileSearch.h"

#include <QListWidget>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "engine/FailureMessage.h"
#include "platform/FileSearch.h"
#include "platform/MessageLoop.h"
#include "widgets/PathText.h"

namespace {

// The sub-folders of one folder that are walked; the rest are only counted.
constexpr int kSubFolderSlots = 200;

// What one walk keeps from folder to folder.
struct Walk {
  QListWidget& target;
  // The folders (device and inode) met so far.
  std::set<std::pair<uint64_t, uint64_t>> met;
  std::vector<UnreadFolder> unread;
};

// Whether a folder that could not be read is told. A sub-folder that is gone since its folder was
// listed (removed, moved away, replaced) held nothing that is still under the chosen folder, and
// is no fault of the user's; the user picked the chosen folder, and hears whatever kept it from
// being read.
bool worthTelling(int error, bool chosen) {
  return chosen || (error != ENOENT && error != ENOTDIR);
}

void walk(const std::string& folder, bool chosen, Walk& state) {
  platform::OpenedListing opened = platform::fileSearch().open(folder);
  // A folder met again, through a link, is walked only the first time: below itself it would be
  // walked without end, and links that fan out would walk it once for every road to it. One that
  // cannot be listed is met too, and told once.
  if (opened.identity &&
      !state.met.insert({opened.identity->device, opened.identity->inode}).second)
    return;
  // A folder that cannot be listed adds nothing.
  if (!opened.listing) {
    if (worthTelling(opened.error, chosen)) state.unread.push_back({folder, opened.error});
    return;
  }
  std::unique_ptr<platform::FolderListing> listing = std::move(opened.listing);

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
      state.target.addItem(pathEntry(path));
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
  // A listing that broke off keeps what it gave; the rest of the folder is missed.
  if (listing->error() != 0 && worthTelling(listing->error(), chosen))
    state.unread.push_back({folder, listing->error()});

  // Only one listing is open at a time.
  listing.reset();

  // The sub-folders, each walked whole before the next.
  for (int k = 1; k <= std::min(subFolderCount, kSubFolderSlots); ++k)
    walk(subFolders[size_t(k)], false, state);
}

}  // namespace

std::vector<UnreadFolder> FindFiles(const std::string& folder, QListWidget& target) {
  Walk state{target, {}, {}};
  walk(folder, true, state);
  return std::move(state.unread);
}

std::string unreadFoldersMessage(const std::vector<UnreadFolder>& unread) {
  if (unread.empty()) return "";
  std::vector<engine::FailedFile> lines;
  for (const UnreadFolder& folder : unread)
    lines.push_back({pathText(folder.path).toStdString(), std::strerror(folder.error)});
  return "Some folders could not be read, so files in them were not added:\n" +
         engine::failureList(lines);
}
