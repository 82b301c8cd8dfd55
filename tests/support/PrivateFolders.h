// Points XDG_RUNTIME_DIR and XDG_CACHE_HOME at one fresh folder for the object's life, so that
// the instance lock and the temp root both lie in path() + "/quorlin", apart from every other
// test's and from the user's own.
#pragma once

#include <optional>
#include <string>

#include "support/TempFolder.h"

class PrivateFolders {
 public:
  PrivateFolders();
  ~PrivateFolders();
  PrivateFolders(const PrivateFolders&) = delete;
  PrivateFolders& operator=(const PrivateFolders&) = delete;

  const std::string& path() const { return folder_.path(); }
  // path() + "/quorlin": the lock folder and the temp root.
  std::string quorlin() const { return folder_.file("quorlin"); }
  // path() + "/quorlin-<uid>": the temp root in place of a refused quorlin() once TMPDIR is
  // path() (setTmpDir).
  std::string fallback() const;
  // Points TMPDIR (where the fallback folder lies) at folder until the object goes.
  void setTmpDir(const std::string& folder);
  // Points XDG_CACHE_HOME at folder instead of path() until the object goes (quorlin() is then
  // the lock folder alone).
  void setCacheHome(const std::string& folder);

 private:
  TempFolder folder_;
  std::optional<std::string> oldRuntime_;
  std::optional<std::string> oldCache_;
  bool tmpDirSet_ = false;
  std::optional<std::string> oldTmpDir_;
};
