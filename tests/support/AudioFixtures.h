// Audio files made at test time with SoX and FFmpeg, and what ffprobe reads back from outputs.
// Every program is run from an argument vector, never through a shell.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fixtures {

// A 44100 Hz stereo 16-bit tone of the given length, tagged with "KEY=value" comments.
// Returns false when SoX fails.
bool makeFlac(const std::string& path, double seconds, const std::vector<std::string>& tags = {});

// An MP4 that holds only an AAC tone, titled when title is not empty. Returns false on failure.
bool makeMp4(const std::string& path, double seconds, const std::string& title = "");

// The length in seconds that ffprobe reads from the container; -1 when it reads none.
double probeDuration(const std::string& path);

// The codec of the first audio stream, as ffprobe names it; "" when there is none.
std::string probeCodec(const std::string& path);

// The container's and the streams' tags, keys in lower case; a later key wins.
std::map<std::string, std::string> probeTags(const std::string& path);

// A 44100 Hz stereo MP3 tone at 128 kbit/s. Returns false on failure.
bool makeMp3(const std::string& path, double seconds);

// The seconds of audio FFmpeg decodes from the first audio stream (whatever the container
// claims); -1 when nothing decodes.
double decodedSeconds(const std::string& path);

}  // namespace fixtures
