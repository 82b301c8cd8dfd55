// The finished output's length by its packets, without decoding them: FFmpeg copies the packets
// of the first audio stream into nothing and says where the last one starts, fed the file from
// the temporary file's own descriptor through a pipe.
#pragma once

#include <optional>
#include <string>

#include "tools/conv/ChildProcess.h"
#include "tools/conv/TempOutput.h"

namespace conv {

class PacketReader {
 public:
  // Starts FFmpeg (ffmpeg names its program), which then waits for the file on its standard
  // input, so that its start-up, most of what the reading costs, can overlap the encode. Returns
  // false when it cannot start.
  bool start(const std::string& ffmpeg);

  // Feeds FFmpeg the whole file and returns its length in seconds. Empty when FFmpeg did not
  // start or failed, or when the file could not be read to its end: a length from part of the
  // file would pass for a short output. A byte on stopFd (a stop signal's number) ends FFmpeg,
  // and *stopSignal keeps it.
  std::optional<double> seconds(const TempOutput& output, int stopFd, int* stopSignal);

 private:
  ChildProcess ffmpeg_;
  bool started_ = false;
};

}  // namespace conv
