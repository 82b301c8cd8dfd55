#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/PulseSound.h"
#include "support/TempFolder.h"

using namespace std::chrono;

TEST(PulseSound, WithoutASoundServerItStaysSilentAtOnce) {
  setenv("PULSE_SERVER", "unix:/nonexistent/quorlin-test-socket", 1);
  TempFolder dir;
  // A real, tiny WAV: 8 kHz mono, 100 samples.
  std::string wav(
      "RIFF\x2c\x01\0\0WAVEfmt "
      "\x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\xc8\0\0\0",
      44);
  wav += std::string(200, '\0');
  writeWholeFile(dir.file("sound.wav"), wav);
  for (const auto& path : {dir.file("sound.wav"), dir.file("missing.wav")}) {
    auto start = steady_clock::now();
    EXPECT_FALSE(platform::PulseSound().playSync(path)) << path;
    EXPECT_LT(duration_cast<seconds>(steady_clock::now() - start).count(), 5);
  }
}
