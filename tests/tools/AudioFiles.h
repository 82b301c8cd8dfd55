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

// The names in a folder (without "." and ".."), sorted.
std::string folderListing(const std::string& folder);
