// Every bit rate, sample rate and channel choice of the window, for the two formats that take
// them (MP3 and MPG), gives a valid file, whatever the sound: the rows take turns at tones,
// noise and silence (a 440 Hz tone once made a 32 kbit/s mono MPG that no reader took for one).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

// Each value is passed as "<value>k" after -ab; with the eight rates and two channel counts below,
// a format gets 12 × 8 × 2 = 192 runs.
const char* const kBitRates[] = {"32",  "48",  "56",  "64",  "80",  "96",
                                 "112", "128", "192", "224", "256", "320"};
// Rates a format does not list are snapped. For MP3, 12050 becomes 12000; for MPG, both 12050 and
// 8000 become 16000, its lowest rate.
const char* const kRates[] = {"48000", "44100", "32000", "24000",
                              "22050", "16000", "12050", "8000"};
const char* const kChannels[] = {"1", "2"};  // "Mono", "Stereo"

// Each row is one instance of the sweep. Its codec must match what the probe reports, and its
// rates feed nearest().
struct Format {
  const char* ext;
  const char* codec;
  bool copiesTags;          // its line carries -map_meta_data
  std::vector<long> rates;  // the rates it takes; others come out as the nearest
};

const Format kFormats[] = {
    {"mp3", "mp3", true, {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000}},
    {"mpg", "mp2", false, {16000, 22050, 24000, 32000, 44100, 48000}},
};

// What SoX synthesises for one second, after "synth 1".
const std::vector<std::string> kSounds[] = {
    {"sine", "440"}, {"sine", "330"}, {"whitenoise"}, {"sine", "440", "vol", "0"}};

void PrintTo(const Format& f, std::ostream* out) { *out << f.ext; }

// Returns the listed rate closest to the request. Because the comparison is strict, a tie keeps
// the earlier entry. The list must not be empty, since front() is read first.
long nearest(long rate, const std::vector<long>& rates) {
  long best = rates.front();
  for (long r : rates) {
    if (std::labs(r - rate) < std::labs(best - rate)) best = r;
  }
  return best;
}

class Sweep : public testing::TestWithParam<Format> {};

TEST_P(Sweep, EveryWindowChoiceGivesAValidFile) {
  const Format& format = GetParam();
  TempFolder folder;
  std::vector<std::string> sources;
  for (const std::vector<std::string>& sound : kSounds) {
    sources.push_back(folder.file("sound" + std::to_string(sources.size()) + ".wav"));
    std::vector<std::string> argv = {"sox", "-n", "-r",           "44100", "-c", "2",
                                     "-b",  "16", sources.back(), "synth", "1"};
    argv.insert(argv.end(), sound.begin(), sound.end());
    RunResult made = runProgram(argv);
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  struct Combo {
    std::string bitRate, rate, channels;
  };
  // Built in bit rate, rate, channel order, so consecutive indices differ first in channels.
  std::vector<Combo> combos;
  for (const char* br : kBitRates) {
    for (const char* rate : kRates) {
      for (const char* ch : kChannels) combos.push_back({br, rate, ch});
    }
  }

  // Workers claim indices with next++, so each combo runs exactly once. A worker stops once its
  // claimed index passes the end.
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::vector<std::string> faults;
  auto work = [&] {
    for (std::size_t i = next++; i < combos.size(); i = next++) {
      const Combo& c = combos[i];
      // Four sounds rotate by index, so combo i uses sound i % 4. This puts tones, noise and
      // silence under every bit rate.
      const std::string& in = sources[i % sources.size()];
      // The name is unique per combo, so concurrent runs never write the same file.
      const std::string out =
          folder.file(c.bitRate + "_" + c.rate + "_" + c.channels + "." + format.ext);
      std::vector<std::string> argv = {toolPath("conv"), "-i",  in,     "-y",  "-vn",     "-ab",
                                       c.bitRate + "k",  "-ar", c.rate, "-ac", c.channels};
      // Adds the argument as "<in>:<out>", only for formats whose row says they copy tags.
      if (format.copiesTags) argv.insert(argv.end(), {"-map_meta_data", in + ":" + out});
      argv.push_back(out);
      RunResult run = runProgram(argv);
      // A failed run gets an empty probe, which is never read because the exit branch comes first.
      AudioProbe probe = run.exitCode == 0 ? probeAudio(out) : AudioProbe{};
      const long rate = std::stol(c.rate);
      const long expectedRate = nearest(rate, format.rates);
      std::string fault;
      // Only the first failing check is recorded for a combo. Later checks assume the earlier ones
      // passed.
      if (run.exitCode != 0) {
        fault = "exit " + std::to_string(run.exitCode) + ": " + run.output;
      } else if (!probe.valid) {
        fault = "invalid: " + probe.complaint;
      } else if (probe.codec != format.codec || probe.sampleRate != expectedRate ||
                 probe.channels != std::stoi(c.channels)) {
        fault = probe.codec + " " + std::to_string(probe.sampleRate) + " Hz " +
                std::to_string(probe.channels) + " ch";
      } else if (std::abs(probe.decodedSeconds - 1.0) > 0.1) {
        fault = "length " + std::to_string(probe.decodedSeconds);
      } else if (expectedRate != rate &&
                 run.output.find("cannot take " + c.rate + " Hz") == std::string::npos) {
        fault = "no line says the rate was snapped";
      }
      if (!fault.empty()) {
        // Workers append concurrently, so the vector is guarded.
        std::lock_guard<std::mutex> hold(lock);
        faults.push_back(c.bitRate + "k " + c.rate + " Hz " + c.channels + " ch, " + in + ": " +
                         fault);
      }
    }
  };
  std::vector<std::thread> threads;
  // hardware_concurrency() may return 0; the clamp then still gives two workers.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  // Failures are reported from the main thread after every worker has joined.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(faults.empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, Sweep, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& info) {
                           return std::string(info.param.ext);
                         });

}  // namespace
