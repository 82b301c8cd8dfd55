// The tools' places in this build, conv's usual MP3 line, the audio fixtures, and stand-ins for
// FFmpeg that conv runs instead of the real one.
#pragma once

#include <string>
#include <vector>

#include "support/AudioFixtures.h"

// The program folder of this build and its tools.
std::string programFolder();
std::string toolPath(const std::string& name);  // programFolder() + "/data/" + name

// The audio fixtures, by the names these tests use.
using fixtures::AudioProbe;
using fixtures::makeClip;
using fixtures::makeTaggedFlac;
using fixtures::makeWav;
using fixtures::probeAudio;

// conv's line for a 128k stereo MP3 titled "Song" by "Band", as the window builds it.
std::vector<std::string> mp3Line(const std::string& in, const std::string& out);

// argv run with CONV_FFMPEG=ffmpeg in its environment (through env), so that conv runs ffmpeg
// as its FFmpeg.
std::vector<std::string> withFfmpeg(const std::string& ffmpeg,
                                    const std::vector<std::string>& argv);

// A shell script that stands in for FFmpeg, made runnable (by every user) at path.
void writeStandIn(const std::string& path, const std::string& script);

// The real FFmpeg under a stand-in that notes the input of every run (the argument after -i), so
// that a test can tell which files conv had FFmpeg read. The stand-in and its notes lie in folder,
// which every user must be able to reach. afterEncoding, when not empty, is shell text that the
// stand-in runs once the real FFmpeg has encoded into a temporary file of conv's, before it ends.
class NotedFfmpeg {
 public:
  explicit NotedFfmpeg(const std::string& folder, const std::string& afterEncoding = "");
  const std::string& path() const { return path_; }
  // The inputs of the runs so far, in the order they started.
  std::vector<std::string> inputs() const;
  // How many runs decoded a temporary output of conv's (read it back whole, every sample).
  int decodes() const;
  // How many runs read source (encoded it).
  int encodesOf(const std::string& source) const;

 private:
  std::string path_;
  std::string notes_;
};

// The last line of a program's text.
std::string lastLine(const std::string& text);

// The reason of a failed conv: what follows "conv: error: " on its last line. "" when the last
// line is not such a line, or when another line begins that way too (only the last line may).
std::string failureReason(const std::string& text);

// The line before the last (where conv puts the detail of a failure).
std::string lineBeforeLast(const std::string& text);

// The names in a folder (without "." and ".."), sorted.
std::string folderListing(const std::string& folder);
