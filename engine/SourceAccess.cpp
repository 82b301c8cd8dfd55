#include "engine/SourceAccess.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/UniqueFd.h"
#include "shared/FailureWords.h"

namespace engine {

std::string sourceRefusal(const std::string& path) {
  // A NUL byte would cut the name short to another file's.
  if (path.empty() || path.find('\0') != std::string::npos) return shared::kNotARegularFile;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    return errno == EACCES ? shared::cannotBeOpened(std::strerror(errno))
                           : shared::kNotARegularFile;
  }
  if (!S_ISREG(st.st_mode)) return shared::kNotARegularFile;
  // Without blocking, as what was a regular file a moment ago may be a FIFO by now.
  const platform::UniqueFd file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) return shared::cannotBeOpened(std::strerror(errno));
  if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return shared::kNotARegularFile;
  return "";
}

}  // namespace engine
