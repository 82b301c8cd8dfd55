/*
 * Holds each encoder's limits as function-local statics returned by limitsOf, and the helpers that
 * move a requested sample rate, channel count or bit rate onto the nearest value those limits
 * allow. A codec's bit-rate table may depend on the sample rate, so snapBitRate takes the sample
 * rate to pick its table. Lists are snapped with nearestOf, open ranges are clamped.
 */
#include "tools/conv/CodecLimits.h"

#include <cmath>
#include <cstdlib>

namespace conv {

namespace {

// Turns kbit/s into bit/s: 128 becomes 128000.
std::vector<long> kbps(std::initializer_list<long> list) {
  std::vector<long> out;
  for (long k : list) out.push_back(k * 1000);
  return out;
}

// MPEG audio: MPEG-1 at 32-48 kHz, MPEG-2 at 16-24 kHz, MPEG-2.5 below.
std::vector<long> mp3BitRates(long rate) {
  // 44100 takes the first table, 22050 the second, 11025 the third.
  if (rate >= 32000) return kbps({32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320});
  if (rate >= 16000) return kbps({8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160});
  return kbps({8, 16, 24, 32, 40, 48, 56, 64});
}

std::vector<long> mp2BitRates(long rate) {
  if (rate >= 32000) {
    return kbps({32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384});
  }
  return kbps({8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160});
}

// The same table at every sample rate.
std::vector<long> ac3BitRates(long) {
  return kbps(
      {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640});
}

std::vector<long> amrBitRates(long) { return amrNbBitRates(); }

const std::vector<long> kMpeg12Rates = {8000,  11025, 12000, 16000, 22050,
                                        24000, 32000, 44100, 48000};

}  // namespace

// The index of a rate is the encoder mode number AmrNbWriter passes on.
const std::vector<long>& amrNbBitRates() {
  static const std::vector<long> modes = {4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200};
  return modes;
}

// Each static is built on the first call and the references stay valid afterwards. An unknown name
// gets "any": no rate list, so rates are clamped to 8000 through 192000.
const CodecLimits& limitsOf(const std::string& codec) {
  static const CodecLimits mp3{"mp3", kMpeg12Rates, 8000, 48000, 2, mp3BitRates};
  static const CodecLimits mp2{
      "mp2", {16000, 22050, 24000, 32000, 44100, 48000}, 16000, 48000, 2, mp2BitRates};
  static const CodecLimits ac3{"ac3", {32000, 44100, 48000}, 32000, 48000, 6, ac3BitRates};
  // No bit-rate table, and tellsFfmpegItsLimits false.
  static const CodecLimits wma{"wma", kMpeg12Rates, 8000, 48000, 2, nullptr, false};
  static const CodecLimits amr{"amr-nb", {8000}, 8000, 8000, 1, amrBitRates};
  static const CodecLimits aac{
      "aac",
      {7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000},
      7350,
      96000,
      8,
      nullptr};
  static const CodecLimits any{"audio", {}, 8000, 192000, 8, nullptr};

  if (codec == "libmp3lame" || codec == "mp3") return mp3;
  if (codec == "mp2" || codec == "mp2fixed") return mp2;
  if (codec == "ac3" || codec == "ac3_fixed") return ac3;
  if (codec == "wmav1" || codec == "wmav2") return wma;
  if (codec == "amr_nb") return amr;
  if (codec == "aac") return aac;
  return any;
}

// Starting from front() needs a non-empty list. Among {32, 48}, 44 gives 48 (4 away against 12),
// and 40, at 8 from each, gives 48 as the larger.
long nearestOf(long value, const std::vector<long>& choices) {
  long best = choices.front();
  for (long c : choices) {
    long d = std::labs(c - value), bd = std::labs(best - value);
    if (d < bd || (d == bd && c > best)) best = c;
  }
  return best;
}

// mp2 asked for 8000 gives 16000 from its list; "any" asked for 4000 gives 8000.
long snapSampleRate(const CodecLimits& limits, long rate) {
  if (!limits.sampleRates.empty()) return nearestOf(rate, limits.sampleRates);
  if (rate < limits.minRate) return limits.minRate;
  if (rate > limits.maxRate) return limits.maxRate;
  return rate;
}

// Zero or a negative count gives 1; mp3 asked for 6 gives 2.
long snapChannels(const CodecLimits& limits, long channels) {
  if (channels < 1) return 1;
  if (channels > limits.maxChannels) return limits.maxChannels;
  return channels;
}

// For amr-nb, 7.4k arrives as 7400.0, rounds to 7400, is in the table and is returned as given;
// 7000 gives 6700 (300 away) rather than 7400 (400 away).
double snapBitRate(const CodecLimits& limits, long sampleRate, double bitRate) {
  if (!limits.bitRatesAt) return bitRate;
  std::vector<long> table = limits.bitRatesAt(sampleRate);
  // Compare in whole bit/s so 7.4k meets 7400 exactly.
  long asked = std::lround(bitRate);
  long chosen = nearestOf(asked, table);
  return chosen == asked ? bitRate : static_cast<double>(chosen);
}

}  // namespace conv
