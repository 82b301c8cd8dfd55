/*
 * Builds the tool command lines for the queue's first entry by reading the window, the shared
 * settings and the platform folders at the moment of the call, then hands the values to the
 * builders of ToolCommandLines. The temp paths all hang off platform::instanceFolder() and come
 * out as nothing when it cannot be had. The two encoder entry points differ only in whether tags
 * are passed, and tags decide whether the decoded WAV path is needed.
 */
#include "engine/WindowCommandLines.h"

#include "platform/InstanceFolder.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"

namespace engine {

using Choice = ConversionWindow::Choice;

// Reads what the encoder line of the chosen row needs, and nothing else: the user's bit rate,
// sample rate and channels only for MP3 and MPG, the cut's times only when the cutter is on.
std::optional<EncoderLineValues> encoderValues(const ConversionWindow& window,
                                               const std::string& outDir,
                                               std::optional<TagValues> flacTags) {
  EncoderLineValues v;
  v.formatPosition = window.choicePosition(Choice::cmbOF);
  // The format is checked first, so a bad cmbOF position gives nothing before the temp root is
  // touched.
  if (v.formatPosition < 0 || v.formatPosition > 8) return std::nullopt;
  // With tags the source is the decoded WAV, so the whole line is nothing when its path cannot be
  // had.
  if (flacTags) {
    const auto wav = tempWavPath();
    if (!wav) return std::nullopt;
    v.tempWav = *wav;
  }
  // Moved only after the test above, which needs flacTags still present.
  v.flacTags = std::move(flacTags);
  v.programFolder = platform::programFolder();
  v.in = window.lstFileEntry(0);
  v.outDir = outDir;
  // Positions 0 and 8 of cmbOF are MP3 and MPG; for any other format these fields stay "" and -1.
  if (v.formatPosition == 0 || v.formatPosition == 8) {
    v.bitRate = window.choiceText(Choice::cmbBR);
    v.sampleRate = window.choiceText(Choice::cmbR);
    v.channelPosition = window.choicePosition(Choice::cmbChannel);
  }
  v.cutter = shared::MusicCutter != 0;
  // With the cutter off, the cut times stay 0 whatever the shared settings hold.
  if (v.cutter) {
    v.cutStart = shared::CutStart;
    v.cutDuration = shared::CutDuration;
  }
  return v;
}

namespace {

std::optional<std::string> encoderLineFromWindow(const ConversionWindow& window,
                                                 const std::string& outDir,
                                                 std::optional<TagValues> flacTags) {
  // A nothing from encoderValues (bad format or no temp root) passes straight through as no line.
  const auto values = encoderValues(window, outDir, std::move(flacTags));
  if (!values) return std::nullopt;
  return encoderLine(*values);
}

}  // namespace

std::optional<std::string> tempFilesFolder() {
  const auto folder = platform::instanceFolder();
  if (!folder) return std::nullopt;
  return *folder + "/tmp";
}

std::optional<std::string> tempWavPath() {
  const auto folder = tempFilesFolder();
  if (!folder) return std::nullopt;
  return *folder + "/tmp.wav";
}

std::optional<std::string> tagDumpPath() {
  const auto folder = platform::instanceFolder();
  if (!folder) return std::nullopt;
  return *folder + "/11.txt";
}

// Needs no temp path, so unlike decodeLine it cannot come out empty.
std::string tagDumpLine(const ConversionWindow& window) {
  return tagDumpLine(platform::programFolder(), window.lstFileEntry(0));
}

std::optional<std::string> decodeLine(const ConversionWindow& window) {
  const auto wav = tempWavPath();
  if (!wav) return std::nullopt;
  return decodeLine(platform::programFolder(), window.lstFileEntry(0), *wav);
}

std::optional<std::string> flacEncoderLine(const ConversionWindow& window,
                                           const std::string& outDir, const TagValues& tags) {
  return encoderLineFromWindow(window, outDir, tags);
}

std::optional<std::string> otherEncoderLine(const ConversionWindow& window,
                                            const std::string& outDir) {
  return encoderLineFromWindow(window, outDir, std::nullopt);
}

}  // namespace engine
