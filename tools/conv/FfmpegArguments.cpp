#include "tools/conv/FfmpegArguments.h"

#include <cstdio>

namespace conv {

std::string plainNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::vector<std::string> ffmpegArguments(const std::string& program, const ConvOptions& options,
                                         const EncodePlan& plan, const std::string& target) {
  // FFmpeg never waits for an answer on its standard input, and replaces the temporary file conv
  // made for it.
  std::vector<std::string> a = {program, "-nostdin", "-y"};

  // "file:" keeps a name such as "http:x" or "concat:a|b" a plain local file.
  a.insert(a.end(), {"-i", "file:" + options.input});
  // The cut: the source is decoded from its start and the audio before the cut dropped. Seeking
  // in the source instead is quicker but lands late in some containers (MPEG program streams),
  // which made such cuts come out short.
  if (plan.start) a.insert(a.end(), {"-ss", plainNumber(*plan.start)});
  if (plan.length) a.insert(a.end(), {"-t", plainNumber(*plan.length)});
  a.insert(a.end(), {"-vn", "-sn", "-dn"});

  // Tags: the source's own only when asked; the given ones on top.
  if (options.copySourceTags) {
    // Some containers (Ogg) keep their tags on the audio stream rather than on the file.
    a.insert(a.end(), {"-map_metadata:g", "0:s:a:0", "-map_metadata", "0"});
  } else {
    a.insert(a.end(), {"-map_metadata", "-1"});
  }
  const std::pair<const char*, const std::optional<std::string>*> tags[] = {
      {"title", &options.title},
      {"artist", &options.artist},
      {"album", &options.album},
      {"comment", &options.comment}};
  for (const auto& [key, value] : tags) {
    if (*value) a.insert(a.end(), {"-metadata", std::string(key) + "=" + **value});
  }

  if (plan.amrNb) {
    a.insert(a.end(), {"-c:a", "pcm_s16le", "-ar", "8000", "-ac", "1", "-f", "s16le", target});
    return a;
  }
  if (!plan.codec.empty()) a.insert(a.end(), {"-c:a", plan.codec});
  if (plan.bitRate) a.insert(a.end(), {"-b:a", plainNumber(*plan.bitRate)});
  if (plan.sampleRate) a.insert(a.end(), {"-ar", std::to_string(*plan.sampleRate)});
  if (plan.channels) a.insert(a.end(), {"-ac", std::to_string(*plan.channels)});
  if (!plan.sourceFilter.empty()) a.insert(a.end(), {"-af", plan.sourceFilter});
  if (plan.sixteenBit) a.insert(a.end(), {"-sample_fmt", "s16"});
  if (!plan.muxer.empty()) a.insert(a.end(), {"-f", plan.muxer});
  // With FFmpeg's 2048-byte packets the first 2 kB, which readers probe first, hold a single
  // audio packet: too little to settle the format, and the audio's bytes further on can make the
  // file pass for an MPEG transport stream that holds nothing. Two packets there settle it.
  if (plan.muxer == "mpeg") a.insert(a.end(), {"-packetsize", "1024"});
  a.push_back("file:" + target);
  return a;
}

}  // namespace conv
