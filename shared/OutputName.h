// Whether an output can be put in place under a name. The batch run asks before any tool runs and
// conv asks again before it encodes, so both give one fault the same words. Header only, as conv
// is a program of its own.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "shared/FailureWords.h"

namespace shared {

// Why no output can take the name path, in the system's words ("Is a directory", "File name too
// long", ...) or "not a regular file" for a FIFO, a device or a socket, which a rename would take
// away; "" when it can: nothing stands there, or a regular file (links followed) that the output
// replaces. A folder whose file system cannot be asked for its longest name leaves that to the
// write itself, and a folder that is missing or not a folder is the folder's fault, not the name's.
inline std::string outputNameRefusal(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const size_t nameBytes = slash == std::string::npos ? path.size() : path.size() - slash - 1;
  // What this folder's file system allows, which may be less than what a name may have elsewhere.
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest > 0 && nameBytes > static_cast<size_t>(longest)) return std::strerror(ENAMETOOLONG);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? "" : std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return kNotARegularFile;
  return "";
}

}  // namespace shared
