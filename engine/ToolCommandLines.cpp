#include "engine/ToolCommandLines.h"

#include "engine/OutputNaming.h"
#include "platform/CommandLine.h"

namespace engine {
namespace {

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// -title "<TITLE>" -author "<ARTIST>" -album "<ALBUM>" -comment "<COMMENT>"
std::string tagOptions(const TagValues& tags) {
  return "-title " + quotedValue(tags.TITLE) + " -author " + quotedValue(tags.ARTIST) + " -album " +
         quotedValue(tags.ALBUM) + " -comment " + quotedValue(tags.COMMENT);
}

// -ab <BR>k -ar <RATE> -ac <CH>   (MP3 and MPG take the user's choices)
std::string userChoiceOptions(const EncoderLineValues& v) {
  return "-ab " + v.bitRate + "k -ar " + v.sampleRate + " -ac " +
         std::to_string(v.channelPosition + 1);
}

}  // namespace

bool isFlacInput(const std::string& path) {
  // Trim blanks; the last four bytes then stand for the last four characters whenever they are
  // ASCII letters, and no other bytes can spell FLAC.
  const auto first = path.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto last = path.find_last_not_of(' ');
  const std::string trimmed = path.substr(first, last - first + 1);
  if (trimmed.size() < 4) return false;
  return upperAscii(trimmed.substr(trimmed.size() - 4)) == "FLAC";
}

std::string toolPath(const std::string& programFolder, const std::string& exeName) {
  return programFolder + "/data/" + exeName;
}

std::string quotedValue(const std::string& value) { return platform::quoteArgument(value); }

std::string barePath(const std::string& path) {
  if (path.find_first_of(" \t\"") == std::string::npos) return path;
  return quotedValue(path);
}

std::string tagDumpLine(const std::string& programFolder, const std::string& in) {
  return barePath(toolPath(programFolder, kSoxiExe)) + " -a " + quotedValue(in);
}

std::string decodeLine(const std::string& programFolder, const std::string& in,
                       const std::string& tempWav) {
  return barePath(toolPath(programFolder, kSoxExe)) + " " + quotedValue(in) + " " +
         barePath(tempWav);
}

std::optional<std::string> outputPath(const EncoderLineValues& v) {
  const auto ext = outputExtension(v.formatPosition);
  if (!ext) return std::nullopt;
  return v.outDir + GetBaseName(v.in) + v.outSuffix + *ext;
}

std::optional<std::string> encoderLine(const EncoderLineValues& v) {
  const auto path = outputPath(v);
  if (!path) return std::nullopt;
  const bool flac = v.flacTags.has_value();

  // The tool, the source, the cut right after it, one blank.
  std::string line = barePath(toolPath(v.programFolder, kConvExe)) + " -i ";
  line += flac ? barePath(v.tempWav) : quotedValue(v.in);
  if (v.cutter) {
    line += " -ss " + std::to_string(v.cutStart) + " -t " + std::to_string(v.cutDuration);
  }
  line += " ";

  // The rest, by format, input kind and cutter.
  const std::string out = quotedValue(*path);
  const std::string copyTags = "-map_meta_data " + quotedValue(v.in) + ":" + out + " " + out;
  const std::string giveTags = flac ? tagOptions(*v.flacTags) + " " + out : "";
  switch (v.formatPosition) {
    case 0:  // MP3
      line += "-y -vn " + userChoiceOptions(v) + " " + (flac ? giveTags : copyTags);
      break;
    case 1:  // WMA
      line += flac ? "-y -vn -acodec wmav1 " + giveTags
                   : (v.cutter ? "-y -vn -acodec wmav1  " : "-y -vn -acodec wmav1 ") + copyTags;
      break;
    case 2:  // OGG
      line += flac ? "-y -vn -ac 2 " + giveTags
                   : (v.cutter ? "-y -vn -ac 2  " : "-y -vn -ac 2 ") + copyTags;
      break;
    case 3:  // WAV
      line += "-y -vn -acodec pcm_s16le " + out;
      break;
    case 4:  // FLAC: a cut of other input carries no tags over
      line += flac ? "-y -vn " + giveTags : (v.cutter ? "-y -vn " + out : "-y -vn  " + copyTags);
      break;
    case 5:  // AC3
    case 6:  // AAC
      line += "-y -vn " + out;
      break;
    case 7:  // AMR
      line += "-y -vn -ar 8000 -ab 7.4k -ac 1 " + out;
      break;
    case 8:  // MPG
      line += "-y -vn " + userChoiceOptions(v) + " " + out;
      break;
  }
  return line;
}

}  // namespace engine
