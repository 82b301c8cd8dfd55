// Audio made for the tools' tests with SoX and FFmpeg, and what ffprobe finds in a file.
#pragma once

#include <map>
#include <string>
#include <vector>

// The program folder of this build and its tools.
std::string programFolder();
std::string toolPath(const std::string& name);  // programFolder() + "/data/" + name

// A 16-bit 44100 Hz stereo FLAC tone tagged TITLE=Song, ARTIST=Band, ALBUM=Disc, COMMENT=Nice.
void makeTaggedFlac(const std::string& path, double seconds);
// A 16-bit WAV tone.
void makeWav(const std::string& path, double seconds, int rate = 44100, int channels = 2);
// A small video with a stereo 44100 Hz audio track, in the container its extension names (".avi":
// MPEG-4 video and MP3 audio; ".mp4": MPEG-4 video and AAC audio), tagged title=Clip,
// artist=Maker, album=Reel, comment=Shot. (Read back from an AVI, the album comes out as
// "product".)
void makeClip(const std::string& path, double seconds);

struct AudioProbe {
  bool valid = false;     // ffprobe decoded every frame without a complaint
  std::string complaint;  // what ffprobe said otherwise
  std::string codec;      // of the first audio stream
  long sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;                    // of lossless codecs; 0 when ffprobe gives none
  double decodedSeconds = 0;                // samples decoded / sample rate
  std::map<std::string, std::string> tags;  // file and stream tags, keys in lower case
  bool hasTag(const std::string& key) const { return tags.count(key) != 0; }
  std::string tag(const std::string& key) const {
    auto it = tags.find(key);
    return it == tags.end() ? "" : it->second;
  }
};

// Decodes the first audio stream of path with ffprobe.
AudioProbe probeAudio(const std::string& path);

// conv's line for a 128k stereo MP3 titled "Song" by "Band", as the window builds it.
std::vector<std::string> mp3Line(const std::string& in, const std::string& out);

// The last line of a program's text (the line that names the cause when conv fails).
std::string lastLine(const std::string& text);

// The names in a folder (without "." and ".."), sorted.
std::string folderListing(const std::string& folder);
