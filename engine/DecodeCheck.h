// Whether the decoded WAV of a FLAC file holds all of it: the length the FLAC file declares (its
// STREAMINFO) against the frames the WAV file really holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length in sample frames at a sample rate.
struct AudioLength {
  uint64_t frames = 0;
  uint32_t sampleRate = 0;
};

// The length a FLAC stream declares in its STREAMINFO block, from the file's first bytes (an
// ID3v2 tag before the stream is passed over when those bytes hold all of it). Nothing when the
// bytes hold no STREAMINFO, or it declares no length (total samples 0 means "not known").
std::optional<AudioLength> flacDeclaredLength(std::string_view head);

// The frames a WAV file holds: the data chunk's declared size, cut to the bytes really in the
// file (fileSize), over the block size of its fmt chunk. head: the file's first bytes, enough to
// hold the chunk headers up to the data chunk. Nothing when no fmt and data chunk are found.
std::optional<AudioLength> wavLength(std::string_view head, uint64_t fileSize);

// What a decode gave, against what its FLAC file declares.
struct DecodeOutcome {
  bool complete = false;                  // audio, and as long as declared (when declared)
  double decodedSeconds = 0;              // 0 when the WAV is missing, unreadable or empty
  std::optional<double> declaredSeconds;  // nothing when the FLAC file declares no length
};

// Measures the WAV at wavPath against the FLAC file at flacPath: complete when it holds audio, at
// least as long as the FLAC file declares (when it declares a length).
DecodeOutcome checkDecode(const std::string& flacPath, const std::string& wavPath);

}  // namespace engine
