#include "platform/PulseSound.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <vector>

namespace platform {
namespace {

bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool PulseSound::playSync(const std::string& path) {
  const std::string file = isFile(path) ? path : std::string(kDefaultSound);
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (!in) return false;
  if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
    sf_close(in);
    return false;
  }

  pa_sample_spec sampleSpec{};
  sampleSpec.format = PA_SAMPLE_S16LE;
  sampleSpec.rate = static_cast<uint32_t>(info.samplerate);
  sampleSpec.channels = static_cast<uint8_t>(info.channels);
  int error = 0;
  pa_simple* out = pa_simple_new(nullptr, "Quorlin", PA_STREAM_PLAYBACK, nullptr, "reminder", &sampleSpec,
                                 nullptr, nullptr, &error);
  if (!out) {  // no sound server: stay silent
    sf_close(in);
    return false;
  }

  bool ok = true;
  std::vector<short> frames(4096 * static_cast<size_t>(info.channels));
  sf_count_t got;
  while (ok && (got = sf_readf_short(in, frames.data(), 4096)) > 0) {
    ok = pa_simple_write(
             out, frames.data(),
             static_cast<size_t>(got) * static_cast<size_t>(info.channels) * sizeof(short),
             &error) == 0;
  }
  if (ok) ok = pa_simple_drain(out, &error) == 0;
  pa_simple_free(out);
  sf_close(in);
  return ok;
}

}  // namespace platform
