#include "engine/DecodeCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// Enough for an ID3v2 tag with small pictures and for every chunk header SoX writes.
constexpr size_t kHeadBytes = 256 * 1024;

uint32_t byteAt(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

uint32_t littleEndian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | byteAt(bytes, at + size_t(i));
  return value;
}

std::string readHead(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(file.gcount()));
  return head;
}

}  // namespace

std::optional<AudioLength> flacDeclaredLength(std::string_view head) {
  size_t at = 0;
  // An ID3v2 tag: "ID3", version, flags, then its size in four 7-bit bytes; a footer adds 10.
  if (head.size() >= 10 && head.substr(0, 3) == "ID3") {
    const size_t size = (byteAt(head, 6) & 0x7f) << 21 | (byteAt(head, 7) & 0x7f) << 14 |
                        (byteAt(head, 8) & 0x7f) << 7 | (byteAt(head, 9) & 0x7f);
    at = 10 + size + ((byteAt(head, 5) & 0x10) ? 10 : 0);
  }
  // "fLaC", then the first metadata block, which must be STREAMINFO (type 0) of 34 bytes.
  if (head.size() < at + 8 + 34 || head.substr(at, 4) != "fLaC") return std::nullopt;
  if ((byteAt(head, at + 4) & 0x7f) != 0) return std::nullopt;
  const std::string_view info = head.substr(at + 8, 34);
  AudioLength length;
  length.sampleRate = byteAt(info, 10) << 12 | byteAt(info, 11) << 4 | byteAt(info, 12) >> 4;
  length.frames = uint64_t(byteAt(info, 13) & 0x0f) << 32 | uint64_t(byteAt(info, 14)) << 24 |
                  uint64_t(byteAt(info, 15)) << 16 | uint64_t(byteAt(info, 16)) << 8 |
                  uint64_t(byteAt(info, 17));
  if (length.frames == 0 || length.sampleRate == 0) return std::nullopt;
  return length;
}

std::optional<AudioLength> wavLength(std::string_view head, uint64_t fileSize) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
    return std::nullopt;
  uint32_t blockAlign = 0;
  uint32_t sampleRate = 0;
  for (size_t at = 12; at + 8 <= head.size();) {
    const std::string_view id = head.substr(at, 4);
    const uint64_t size = littleEndian(head, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt " && body + 16 <= head.size()) {
      sampleRate = littleEndian(head, body + 4, 4);
      blockAlign = littleEndian(head, body + 12, 2);
    } else if (id == "data") {
      if (blockAlign == 0 || sampleRate == 0 || fileSize < body) return std::nullopt;
      // A writer that ran out of room may leave a header that promises more than the file has;
      // past 4 GiB the 32-bit size cannot tell, and the file's own size counts.
      uint64_t bytes = fileSize - body;
      if (bytes <= 0xffffffffu) bytes = std::min<uint64_t>(size, bytes);
      return AudioLength{bytes / blockAlign, sampleRate};
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

DecodeOutcome checkDecode(const std::string& flacPath, const std::string& wavPath) {
  DecodeOutcome outcome;
  const auto declared = flacDeclaredLength(readHead(flacPath));
  if (declared) outcome.declaredSeconds = double(declared->frames) / declared->sampleRate;
  std::error_code error;
  const uint64_t wavSize = std::filesystem::file_size(wavPath, error);
  if (error) return outcome;
  const auto decoded = wavLength(readHead(wavPath), wavSize);
  if (!decoded || decoded->frames == 0) return outcome;
  outcome.decodedSeconds = double(decoded->frames) / decoded->sampleRate;
  // Compared as durations, in case the rates differ: decoded / rate >= declared / rate. Nothing to
  // measure against: any audio counts.
  outcome.complete =
      !declared || decoded->frames * declared->sampleRate >= declared->frames * decoded->sampleRate;
  return outcome;
}

}  // namespace engine
