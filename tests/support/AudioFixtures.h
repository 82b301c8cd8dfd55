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

// A long 44100 Hz stereo 16-bit tone made quickly: FFmpeg's fastest FLAC compression makes twenty
// minutes in about a second and a half, where SoX takes several. Throws when FFmpeg fails.
void makeLongFlac(const std::string& path, double seconds);

// An MP4 that holds only an AAC tone, titled when title is not empty. Returns false on failure.
bool makeMp4(const std::string& path, double seconds, const std::string& title = "");

// A 44100 Hz stereo 16-bit FLAC tone tagged TITLE=Song, ARTIST=Band, ALBUM=Disc, COMMENT=Nice.
// Throws when SoX fails.
void makeTaggedFlac(const std::string& path, double seconds);

// A 16-bit WAV tone. Throws when SoX fails.
void makeWav(const std::string& path, double seconds, int rate = 44100, int channels = 2);

// A small video with a stereo 44100 Hz audio track, in the container its extension names (".avi":
// MPEG-4 video and MP3 audio; ".mp4": MPEG-4 video and AAC audio), tagged title=Clip,
// artist=Maker, album=Reel, comment=Shot. (Read back from an AVI, the album comes out as
// "product".) Throws when FFmpeg fails.
void makeClip(const std::string& path, double seconds);

// The length in seconds that ffprobe reads from the container; -1 when it reads none.
double probeDuration(const std::string& path);

// The codec of the first audio stream, as ffprobe names it; "" when there is none.
std::string probeCodec(const std::string& path);

// The container's and the streams' tags, keys in lower case; a later key wins.
std::map<std::string, std::string> probeTags(const std::string& path);

// What ffprobe finds when it decodes the first audio stream of a file.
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

// A 44100 Hz stereo MP3 tone at 128 kbit/s. Returns false on failure.
bool makeMp3(const std::string& path, double seconds);

// The seconds of audio FFmpeg decodes from the first audio stream (whatever the container
// claims); -1 when nothing decodes.
double decodedSeconds(const std::string& path);

}  // namespace fixtures
