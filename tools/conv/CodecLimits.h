// What each encoder can take (sample rates, bit rates, channels), and the snapping of a request
// it cannot take to the nearest value it can.
#pragma once

#include <string>
#include <vector>

namespace conv {

struct CodecLimits {
  std::string name;               // shown in the notes, e.g. "mp3"
  std::vector<long> sampleRates;  // the rates it takes; empty: any rate from minRate to maxRate
  long minRate = 8000;
  long maxRate = 192000;
  int maxChannels = 8;
  // Bit rates in bit/s that it takes at a given sample rate; empty: any.
  std::vector<long> (*bitRatesAt)(long sampleRate) = nullptr;
  // False when the encoder does not tell FFmpeg its rates and channel counts, so FFmpeg would hand
  // it any source as it is: conv then has FFmpeg convert the source to what the encoder takes.
  bool tellsFfmpegItsLimits = true;
};

// The limits of an FFmpeg encoder by name ("libmp3lame", "mp2", "ac3", "wmav1", "wmav2", ...),
// or of "amr_nb", the AMR-NB writer of conv itself. Unknown names get broad limits.
const CodecLimits& limitsOf(const std::string& codec);

// The member of choices nearest to value; on a tie the larger one. choices must not be empty.
long nearestOf(long value, const std::vector<long>& choices);

// The sample rate the codec takes that is nearest to the one asked for.
long snapSampleRate(const CodecLimits& limits, long rate);

// The channel count the codec takes that is nearest to the one asked for (at least 1).
long snapChannels(const CodecLimits& limits, long channels);

// The bit rate (bit/s) the codec takes at sampleRate that is nearest to the one asked for.
double snapBitRate(const CodecLimits& limits, long sampleRate, double bitRate);

// AMR-NB's eight modes, as bit rates in bit/s (4750 ... 12200), in mode order.
const std::vector<long>& amrNbBitRates();

}  // namespace conv
