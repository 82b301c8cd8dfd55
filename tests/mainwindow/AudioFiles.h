// Audio files for window tests, made with SoX and FFmpeg at test time, and what ffprobe reads
// back from the outputs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/AudioFixtures.h"

namespace audio {

// A stereo tone of the given length tagged with "KEY=value" comments. Returns false on failure.
inline bool makeFlac(const std::string& path, double seconds,
                     const std::vector<std::string>& tags = {}) {
  return fixtures::makeFlac(path, seconds, tags);
}

// An MP4 that holds only an AAC tone. Returns false on failure.
inline bool makeMp4(const std::string& path, double seconds) {
  return fixtures::makeMp4(path, seconds);
}

// The length in seconds that ffprobe reads; -1 when it reads none.
inline double duration(const std::string& path) { return fixtures::probeDuration(path); }

// The codec of the first audio stream.
inline std::string codec(const std::string& path) { return fixtures::probeCodec(path); }

// The container's and the streams' tags, keys in lower case.
inline std::map<std::string, std::string> tags(const std::string& path) {
  return fixtures::probeTags(path);
}

}  // namespace audio
