// The lengths a FLAC file declares and a WAV file holds, read from their first bytes, and the
// check of a decoded WAV against its FLAC file with files SoX makes.
#include "engine/DecodeCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AudioFixtures.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

std::string littleEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
  return out;
}

// "fLaC" and a STREAMINFO block (type 0, marked last when asked) with the rate and total given.
std::string flacHead(uint32_t rate, uint64_t total, unsigned char blockType = 0) {
  std::string info(34, '\0');
  info[10] = char(rate >> 12);
  info[11] = char(rate >> 4);
  info[12] = char(((rate & 0x0f) << 4) | (1 << 1) | 0);  // 2 channels, bits per sample high bit 0
  info[13] = char((15 << 4) | ((total >> 32) & 0x0f));   // 16 bits per sample
  info[14] = char(total >> 24);
  info[15] = char(total >> 16);
  info[16] = char(total >> 8);
  info[17] = char(total);
  return std::string("fLaC") + char(0x80 | blockType) + std::string("\0\0\x22", 3) + info;
}

// An ID3v2 tag of `size` body bytes in front.
std::string id3(uint32_t size) {
  std::string tag = "ID3";
  tag += std::string("\x04\x00\x00", 3);
  for (int shift : {21, 14, 7, 0}) tag += char((size >> shift) & 0x7f);
  return tag + std::string(size, 'x');
}

// RIFF/WAVE with a fmt chunk (the rate and block size given), an odd-sized chunk before data,
// and a data chunk header that declares dataSize bytes.
std::string wavHead(uint32_t rate, uint16_t blockAlign, uint32_t dataSize) {
  std::string fmt = littleEndian(1, 2) + littleEndian(2, 2) + littleEndian(rate, 4) +
                    littleEndian(rate * blockAlign, 4) + littleEndian(blockAlign, 2) +
                    littleEndian(16, 2);
  std::string wav = "RIFF" + littleEndian(0, 4) + "WAVE";
  wav += "fmt " + littleEndian(uint32_t(fmt.size()), 4) + fmt;
  wav += "LIST" + littleEndian(3, 4) + "abc" + '\0';  // padded to an even size
  wav += "data" + littleEndian(dataSize, 4);
  return wav;
}

struct FlacCase {
  const char* name;
  std::string head;
  std::optional<engine::AudioLength> expected;
};

TEST(FlacDeclaredLength, ReadsStreamInfo) {
  const std::vector<FlacCase> cases = {
      {"plain", flacHead(44100, 88200), engine::AudioLength{88200, 44100}},
      {"past 32 bits", flacHead(96000, (uint64_t(5) << 32) + 7),
       engine::AudioLength{(uint64_t(5) << 32) + 7, 96000}},
      {"after an ID3v2 tag", id3(300) + flacHead(48000, 1000), engine::AudioLength{1000, 48000}},
      {"length not known", flacHead(44100, 0), std::nullopt},
      {"first block not STREAMINFO", flacHead(44100, 88200, 4), std::nullopt},
      {"cut inside STREAMINFO", flacHead(44100, 88200).substr(0, 20), std::nullopt},
      {"no FLAC at all", std::string(64, 'Z'), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = engine::flacDeclaredLength(c.head);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->frames, c.expected->frames) << c.name;
    EXPECT_EQ(got->sampleRate, c.expected->sampleRate) << c.name;
  }
}

struct WavCase {
  const char* name;
  std::string head;
  uint64_t fileSize;
  std::optional<uint64_t> frames;
};

TEST(WavLength, CountsTheFramesReallyInTheFile) {
  const std::string head = wavHead(44100, 4, 4000);
  const uint64_t dataStart = head.size();
  const std::vector<WavCase> cases = {
      {"whole", head, dataStart + 4000, 1000},
      {"header promises more than the file has", head, dataStart + 400, 100},
      {"a part frame at the end", head, dataStart + 4003, 1000},
      {"past 4 GiB the file's size counts", wavHead(44100, 4, 0xffffffffu),
       dataStart + (uint64_t(6) << 30), (uint64_t(6) << 30) / 4},
      {"no data chunk", head.substr(0, head.size() - 8), dataStart, std::nullopt},
      {"not a WAV", std::string(64, 'Z'), 64, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = engine::wavLength(c.head, c.fileSize);
    ASSERT_EQ(got.has_value(), c.frames.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->frames, *c.frames) << c.name;
    EXPECT_EQ(got->sampleRate, 44100u) << c.name;
  }
}

// With SoX's own files: a whole decode passes; one cut short (as by a full disk) is measured
// against the length the FLAC file declares; a missing WAV and an empty one hold no audio.
TEST(CheckDecode, JudgesSoxDecodesAgainstTheFlacFile) {
  TempFolder dir;
  const std::string flac = dir.file("a.flac");
  const std::string wav = dir.file("a.wav");
  ASSERT_TRUE(fixtures::makeFlac(flac, 2));
  ASSERT_EQ(runProgram({"sox", flac, wav}).exitCode, 0);
  auto outcome = engine::checkDecode(flac, wav);
  EXPECT_TRUE(outcome.complete);
  EXPECT_DOUBLE_EQ(outcome.decodedSeconds, 2);
  ASSERT_TRUE(outcome.declaredSeconds);
  EXPECT_DOUBLE_EQ(*outcome.declaredSeconds, 2);

  // Half a second short: 44100 Hz, two channels of 16 bits.
  std::filesystem::resize_file(wav, std::filesystem::file_size(wav) - 44100 * 4 / 2);
  outcome = engine::checkDecode(flac, wav);
  EXPECT_FALSE(outcome.complete);
  EXPECT_DOUBLE_EQ(outcome.decodedSeconds, 1.5);
  EXPECT_DOUBLE_EQ(outcome.declaredSeconds.value_or(0), 2);

  for (const bool missing : {true, false}) {
    if (!missing) writeWholeFile(wav, "");
    outcome = engine::checkDecode(flac, missing ? dir.file("missing.wav") : wav);
    EXPECT_FALSE(outcome.complete) << missing;
    EXPECT_EQ(outcome.decodedSeconds, 0) << missing;
  }
}

}  // namespace
