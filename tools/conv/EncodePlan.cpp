#include "tools/conv/EncodePlan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "tools/conv/CodecLimits.h"

namespace conv {

namespace {

struct OutputFormat {
  const char* extension;
  const char* muxer;
  const char* codec;
};

// The nine formats of the window; other extensions are left to FFmpeg.
const OutputFormat kFormats[] = {
    {"mp3", "mp3", "libmp3lame"}, {"wma", "asf", "wmav2"},  {"ogg", "ogg", "libvorbis"},
    {"wav", "wav", "pcm_s16le"},  {"flac", "flac", "flac"}, {"ac3", "ac3", "ac3"},
    {"aac", "adts", "aac"},       {"amr", "", "amr_nb"},    {"mpg", "mpeg", "mp2"},
};

// Sources that hold exact samples: their bit depth is worth keeping in a FLAC output. Decoded
// lossy sources come out as floating point, which the FLAC encoder would store as 24-bit.
bool holdsExactSamples(const std::string& input) {
  static const char* const kLossless[] = {"wav", "flac", "aif", "aiff", "w64", "wv",
                                          "ape", "tta",  "au",  "caf",  "rf64"};
  const std::string ext = extensionOf(input);
  return std::any_of(std::begin(kLossless), std::end(kLossless),
                     [&ext](const char* e) { return ext == e; });
}

std::string kbitText(double bitRate) {
  char text[32];
  std::snprintf(text, sizeof text, "%g kbit/s", bitRate / 1000);
  return text;
}

std::string joined(const std::vector<long>& values, const char* unit) {
  std::string out;
  for (long v : values) out += (out.empty() ? "" : "|") + std::to_string(v) + unit;
  return out;
}

}  // namespace

std::string extensionOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return "";
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::optional<EncodePlan> planEncoding(const ConvOptions& options, std::string* error) {
  EncodePlan plan;
  const std::string ext = extensionOf(options.output);
  const OutputFormat* format = nullptr;
  for (const OutputFormat& f : kFormats) {
    if (ext == f.extension) format = &f;
  }

  // Encoder and container.
  if (format) {
    plan.codec = format->codec;
    plan.muxer = format->muxer;
  }
  plan.amrNb = format && plan.codec == "amr_nb";
  if (options.codec) {
    if (plan.amrNb && *options.codec != "amr_nb" && *options.codec != "libopencore_amrnb") {
      *error = "an .amr output holds AMR-NB only, not " + *options.codec;
      return std::nullopt;
    }
    if (!plan.amrNb) plan.codec = *options.codec;
  }
  const CodecLimits& limits = limitsOf(plan.codec);

  // Sample rate, then channels: what the encoder cannot take is snapped, and said.
  if (options.sampleRate) {
    long rate = snapSampleRate(limits, *options.sampleRate);
    if (rate != *options.sampleRate) {
      plan.notes.push_back("conv: " + limits.name + " cannot take " +
                           std::to_string(*options.sampleRate) + " Hz; using " +
                           std::to_string(rate) + " Hz");
    }
    plan.sampleRate = rate;
  } else if (plan.amrNb) {
    plan.sampleRate = 8000;
  }
  if (options.channels) {
    long channels = snapChannels(limits, *options.channels);
    if (channels != *options.channels) {
      plan.notes.push_back("conv: " + limits.name + " cannot take " +
                           std::to_string(*options.channels) + " channel(s); using " +
                           std::to_string(channels));
    }
    plan.channels = channels;
  } else if (plan.amrNb) {
    plan.channels = 1;
  }

  // Bit rate, from the table of the rate the output will have. Without -ar the source's
  // rate decides, which FFmpeg's encoder then meets by itself.
  if (options.bitRate) {
    double bitRate = *options.bitRate;
    if (plan.sampleRate || plan.amrNb) {
      bitRate = snapBitRate(limits, plan.sampleRate.value_or(8000), bitRate);
      if (std::lround(bitRate) != std::lround(*options.bitRate)) {
        plan.notes.push_back("conv: " + limits.name + " cannot take " + kbitText(*options.bitRate) +
                             " at " + std::to_string(plan.sampleRate.value_or(8000)) +
                             " Hz; using " + kbitText(bitRate));
      }
    }
    plan.bitRate = bitRate;
  } else if (plan.amrNb) {
    plan.bitRate = amrNbBitRates().back();
  }

  // The cut.
  if (options.start) {
    plan.start = std::max(0.0, *options.start);
    if (*options.start < 0) plan.notes.push_back("conv: a cut cannot start before 0 s; using 0 s");
  }
  if (options.length) {
    plan.length = std::max(0.0, *options.length);
    if (*options.length < 0) plan.notes.push_back("conv: a cut cannot be shorter than 0 s");
  }

  // Encoders that do not tell FFmpeg their limits get the source fitted to them.
  if (!limits.tellsFfmpegItsLimits && (!plan.sampleRate || !plan.channels)) {
    std::string filter;
    if (!plan.sampleRate) filter = "sample_rates=" + joined(limits.sampleRates, "");
    if (!plan.channels) {
      filter += filter.empty() ? "" : ":";
      filter += limits.maxChannels >= 2 ? "channel_layouts=mono|stereo" : "channel_layouts=mono";
    }
    plan.sourceFilter = "aformat=" + filter;
  }
  plan.sixteenBit = plan.codec == "flac" && !holdsExactSamples(options.input);
  return plan;
}

}  // namespace conv
