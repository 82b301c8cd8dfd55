/*
 * Turns conv's FFmpeg-style argument list into ConvOptions, checking each value as it is read; the
 * first bad argument stops the parse and its reason becomes the result's error. Number helpers
 * refuse a leading blank, trailing text, out-of-range values and, for decimals, infinities and
 * NaN. Times take up to three colon-separated fields, bit rates a k, K or M suffix.
 */
#include "tools/conv/ConvOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace conv {

namespace {

// strtod would skip leading blanks itself, so " 5" is refused by hand; errno is cleared because
// strtod only sets it on a range error. The end check refuses "5x", and isfinite refuses "inf" and
// "nan".
std::optional<double> parseDecimal(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.front() == '\t') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Same checks for a base-10 whole number; an overflowing value sets ERANGE and is refused.
std::optional<long> parseWhole(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.front() == '\t') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// A tag value as the encoder line carries it: the tag scan keeps a carriage return (and a line
// feed never reaches here) at the end of a value; neither belongs in the tag.
std::string tagValue(std::string value) {
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
  return value;
}

}  // namespace

// "128k" gives 128000 and "1.5M" 1500000; a lone "k" leaves nothing to parse and is refused, and a
// lower-case "m" stays in the digits, so "128m" is refused.
std::optional<double> parseBitRate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double scale = 1;
  std::string digits = text;
  switch (text.back()) {
    case 'k':
    case 'K':
      scale = 1000;
      digits.pop_back();
      break;
    case 'M':
      scale = 1000000;
      digits.pop_back();
      break;
    default:
      break;
  }
  auto value = parseDecimal(digits);
  if (!value) return std::nullopt;
  return *value * scale;
}

// "1:02:03.5" gives (1*60+2)*60+3.5 = 3723.5 and "-1:30" gives -90; "--5", "+5", an empty field as
// in "1::2", and a fourth field are refused.
std::optional<double> parseSeconds(const std::string& text) {
  std::string rest = text;
  double sign = 1;
  if (!rest.empty() && rest.front() == '-') {
    sign = -1;
    rest.erase(0, 1);
  }
  if (rest.empty() || rest.front() == '-' || rest.front() == '+') return std::nullopt;
  double total = 0;
  int fields = 0;
  std::size_t from = 0;
  while (true) {
    std::size_t colon = rest.find(':', from);
    // With no colon left, npos as the length takes the rest of the text.
    std::string field = rest.substr(from, colon == std::string::npos ? colon : colon - from);
    auto value = parseDecimal(field);
    if (!value || *value < 0) return std::nullopt;
    // Only the last field may carry a fraction.
    if (colon != std::string::npos && field.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    total = total * 60 + *value;
    if (++fields > 3) return std::nullopt;
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  return sign * total;
}

// Arguments are read left to right; a repeated option replaces the earlier value, except the
// output, which may be given once only. refuse returns a copy of refused carrying the reason.
ParsedArguments parseConvArguments(const std::vector<std::string>& args) {
  ConvOptions options;
  bool haveInput = false;
  bool haveOutput = false;
  ParsedArguments refused;
  auto refuse = [&refused](std::string why) {
    refused.error = std::move(why);
    return refused;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-y") {
      options.overwrite = true;
      continue;
    }
    if (arg == "-vn") {
      options.noVideo = true;
      continue;
    }
    // Anything not starting with "-", and "-" alone, is taken as the output name.
    if (arg.size() < 2 || arg.front() != '-') {
      if (haveOutput) return refuse("more than one output given: \"" + arg + "\"");
      options.output = arg;
      haveOutput = true;
      continue;
    }
    static const char* const kWithValue[] = {"-i",      "-ss",    "-t",       "-ab",
                                             "-ar",     "-ac",    "-acodec",  "-title",
                                             "-author", "-album", "-comment", "-map_meta_data"};
    bool known = false;
    for (const char* name : kWithValue) known = known || arg == name;
    if (!known) return refuse("unknown option " + arg);
    // An option last in the list has no value and is refused.
    if (i + 1 >= args.size()) return refuse("option " + arg + " needs a value");
    // The next argument is taken as the value even when it starts with "-", so "-ss -5" sets a
    // start of -5.
    const std::string& value = args[++i];

    if (arg == "-i") {
      if (value.empty()) return refuse("option -i needs a file name");
      options.input = value;
      haveInput = true;
    } else if (arg == "-ss" || arg == "-t") {
      auto seconds = parseSeconds(value);
      if (!seconds) return refuse("invalid time \"" + value + "\" for " + arg);
      (arg == "-ss" ? options.start : options.length) = seconds;
    } else if (arg == "-ab") {
      auto rate = parseBitRate(value);
      if (!rate) return refuse("invalid bit rate \"" + value + "\" for -ab");
      options.bitRate = rate;
    } else if (arg == "-ar" || arg == "-ac") {
      // The sign is not checked here: "-ac -2" gives -2.
      auto number = parseWhole(value);
      if (!number) return refuse("invalid number \"" + value + "\" for " + arg);
      (arg == "-ar" ? options.sampleRate : options.channels) = number;
    } else if (arg == "-acodec") {
      if (value.empty()) return refuse("option -acodec needs a codec name");
      options.codec = value;
    } else if (arg == "-title") {
      options.title = tagValue(value);
    } else if (arg == "-author") {
      options.artist = tagValue(value);
    } else if (arg == "-album") {
      options.album = tagValue(value);
    } else if (arg == "-comment") {
      options.comment = tagValue(value);
    } else {  // -map_meta_data: the pair names this conversion's input and output
      // Its value is consumed but not looked at.
      options.copySourceTags = true;
    }
  }
  // Checked after the loop, so a missing input is reported before a missing output.
  if (!haveInput) return refuse("no input given (-i)");
  if (!haveOutput) return refuse("no output file given");
  return ParsedArguments{std::move(options), {}};
}

}  // namespace conv
