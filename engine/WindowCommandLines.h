// The tool command lines for the file at the head of the queue, built from what the main window,
// the shared settings and the platform hold at the moment of the call.
#pragma once

#include <optional>
#include <string>

#include "engine/ConversionWindow.h"
#include "engine/ToolCommandLines.h"

namespace engine {

// The temporary files lie in this running Quorlin's own folder inside the temp root
// (platform::instanceFolder(), made on first use). Each of these is nothing when that folder
// cannot be had.
// <own folder>/tmp, the folder of the decoded WAV.
std::optional<std::string> tempFilesFolder();
// <own folder>/tmp/tmp.wav.
std::optional<std::string> tempWavPath();
// <own folder>/11.txt, the tag dump of the last FLAC file.
std::optional<std::string> tagDumpPath();

// The tag dump line of soxi for lstFile entry 0. Never fails.
std::string tagDumpLine(const ConversionWindow& window);

// The decode line of sox for lstFile entry 0; nothing when the temp root cannot be used.
std::optional<std::string> decodeLine(const ConversionWindow& window);

// What the encoder line of lstFile entry 0 is made of, read from the window and the shared
// settings now: for FLAC input when flacTags is given (the source is then tempWavPath()), else
// for other input; outDir as for the lines below. Nothing when the cmbOF position lies outside 0
// to 8, or for FLAC input when the temp root cannot be used.
std::optional<EncoderLineValues> encoderValues(const ConversionWindow& window,
                                               const std::string& outDir,
                                               std::optional<TagValues> flacTags);

// The encoder line of conv for FLAC input (lstFile entry 0, decoded to tempWavPath()), passing
// the tag values given; outDir is the output folder of the pass (outputFolderOf the txtPath text
// read at its start). Nothing when the cmbOF position lies outside 0 to 8 or the temp root cannot
// be used.
std::optional<std::string> flacEncoderLine(const ConversionWindow& window,
                                           const std::string& outDir, const TagValues& tags);

// The encoder line of conv for any other input (lstFile entry 0 itself); nothing when the cmbOF
// position lies outside 0 to 8.
std::optional<std::string> otherEncoderLine(const ConversionWindow& window,
                                            const std::string& outDir);

}  // namespace engine
