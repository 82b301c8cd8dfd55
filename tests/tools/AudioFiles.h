// The tools' places in this build, conv's usual MP3 line, and the audio fixtures.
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

// The last line of a program's text.
std::string lastLine(const std::string& text);

// The reason of a failed conv: what follows "conv: error: " on its last line. "" when the last
// line is not such a line, or when another line begins that way too (only the last line may).
std::string failureReason(const std::string& text);

// The line before the last (where conv puts the detail of a failure).
std::string lineBeforeLast(const std::string& text);

// The names in a folder (without "." and ".."), sorted.
std::string folderListing(const std::string& folder);
