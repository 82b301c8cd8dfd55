/*
 * Swaps environment variables for the object's life, remembering each earlier value or its absence
 * so that the destructor sets it back or unsets it.
 */
#include "support/PrivateFolders.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// nullopt means the variable was unset, so restoring can tell unset apart from empty.
std::optional<std::string> replaceVariable(const char* name, const std::string& value) {
  std::optional<std::string> old;
  if (const char* now = std::getenv(name)) old = now;
  setenv(name, value.c_str(), 1);
  return old;
}

void restoreVariable(const char* name, const std::optional<std::string>& old) {
  if (old) {
    setenv(name, old->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

// folder_ is declared before oldRuntime_, so it is built first and its path exists when the
// variables are set.
PrivateFolders::PrivateFolders()
    : oldRuntime_(replaceVariable("XDG_RUNTIME_DIR", folder_.path())),
      oldCache_(replaceVariable("XDG_CACHE_HOME", folder_.path())) {}

std::string PrivateFolders::fallback() const {
  return folder_.file("quorlin-" + std::to_string(getuid()));
}

void PrivateFolders::setTmpDir(const std::string& folder) {
  const auto old = replaceVariable("TMPDIR", folder);
  // Only the first call keeps the old value, so after several calls the destructor restores what
  // TMPDIR was before any of them.
  if (!tmpDirSet_) oldTmpDir_ = old;
  tmpDirSet_ = true;
}

void PrivateFolders::setCacheHome(const std::string& folder) {
  // No old value is kept here; the destructor restores the one saved by the constructor.
  setenv("XDG_CACHE_HOME", folder.c_str(), 1);
}

PrivateFolders::~PrivateFolders() {
  if (tmpDirSet_) restoreVariable("TMPDIR", oldTmpDir_);
  restoreVariable("XDG_RUNTIME_DIR", oldRuntime_);
  restoreVariable("XDG_CACHE_HOME", oldCache_);
}
