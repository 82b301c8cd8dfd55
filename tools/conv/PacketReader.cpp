#include "tools/conv/PacketReader.h"

#include <cerrno>
#include <string_view>

#include "tools/conv/LengthCheck.h"

namespace conv {

namespace {

// Hands out a file from its start, a piece at a time.
class FileFeed {
 public:
  explicit FileFeed(const TempOutput& file) : file_(file) {}
  // The next piece; empty at the end of the file, or when it cannot be read.
  std::string_view next() {
    ssize_t n = file_.readAt(buffer_, sizeof buffer_, offset_);
    if (n <= 0) {
      whole_ = n == 0;
      return {};
    }
    offset_ += n;
    return {buffer_, static_cast<std::size_t>(n)};
  }
  // Whether the whole file was handed out.
  bool whole() const { return whole_; }

 private:
  const TempOutput& file_;
  off_t offset_ = 0;
  bool whole_ = false;
  char buffer_[65536];
};

}  // namespace

bool PacketReader::start(const std::string& ffmpeg) {
  Failure notStarted;
  started_ = ffmpeg_.start(packetReadArguments(ffmpeg), true, &notStarted, true);
  return started_;
}

std::optional<double> PacketReader::seconds(const TempOutput& output, int stopFd, int* stopSignal) {
  if (!started_) return std::nullopt;
  std::string progress;
  FileFeed feed(output);
  const int code = ffmpeg_.pump(
      {}, [&progress](std::string_view piece) { progress.append(piece); }, stopFd, stopSignal,
      [&feed] { return feed.next(); });
  if (code != 0 || !feed.whole()) return std::nullopt;
  return readBackSeconds(progress);
}

}  // namespace conv
