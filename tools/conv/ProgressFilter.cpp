/*
 * Splits FFmpeg's console text into lines and hands each one to note and then to rewriteLine. note
 * records figures and failure signs in the members, and rewriteLine produces the text passed on.
 * pending_ carries an unfinished line from one feed to the next, so finish must come last to flush
 * it. failureCause then prefers a write error, then the first error-looking message, then the last
 * unindented line.
 */
#include "tools/conv/ProgressFilter.h"

#include <cstdio>
#include <cstdlib>

namespace conv {

namespace {

// A line of only spaces becomes empty.
std::string_view trimmedFront(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool isProgressLine(std::string_view line) {
  std::string_view body = trimmedFront(line);
  return startsWith(body, "size=") || startsWith(body, "frame=");
}

bool isDurationLine(std::string_view line) { return startsWith(trimmedFront(line), "Duration: "); }

// The search resumes past the inserted text, so a replacement that contains the searched text is
// not matched again.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Fragments without their first letter ("rror", "nvalid") match both the capitalised and the
// lower-case spellings.
bool looksLikeError(std::string_view line) {
  static const std::string_view kMarks[] = {
      "rror",      "nvalid",       "ailed",       "not supported",
      "Could not", "No such",      "not allowed", "too many",
      "too high",  "Cannot",       "Unknown",     "does not contain",
      "ermission", "Unrecognized", "not found",   "matches no streams",
      "missing"};
  for (std::string_view mark : kMarks) {
    if (line.find(mark) != std::string_view::npos) return true;
  }
  return false;
}

// FFmpeg's messages when the output cannot be written or closed.
bool isWriteError(std::string_view line) {
  static const std::string_view kHeads[] = {"Error writing trailer", "Error closing file",
                                            "av_interleaved_write_frame()",
                                            "Error submitting a packet to the muxer"};
  for (std::string_view head : kHeads) {
    if (startsWith(line, head)) return true;
  }
  return false;
}

// "size=     512kB ..." -> 524288; empty for "size=N/A".
std::optional<long long> sizeFigure(std::string_view line) {
  std::string_view body = trimmedFront(line);
  if (!startsWith(body, "size=")) return std::nullopt;
  body.remove_prefix(5);
  body = trimmedFront(body);
  long long kb = 0;
  std::size_t digits = 0;
  for (; digits < body.size() && body[digits] >= '0' && body[digits] <= '9'; ++digits) {
    // At most 15 digits are read, so kb * 1024 stays within long long.
    if (digits >= 15) return std::nullopt;
    kb = kb * 10 + (body[digits] - '0');
  }
  // "size=N/A" has no digits and gives empty.
  if (digits == 0 || !startsWith(body.substr(digits), "kB")) return std::nullopt;
  return kb * 1024;
}

}  // namespace

std::optional<double> ProgressFilter::clockSeconds(std::string_view clock) {
  bool negative = !clock.empty() && clock.front() == '-';
  if (negative) clock.remove_prefix(1);
  double total = 0;
  int fields = 0;
  while (true) {
    std::size_t colon = clock.find(':');
    std::string field(clock.substr(0, colon));
    if (field.empty() || field.find_first_not_of("0123456789.") != std::string::npos) {
      return std::nullopt;
    }
    // Example: "00:03:25.77" gives 0, then 0*60+3 = 3, then 3*60+25.77 = 205.77.
    total = total * 60 + std::strtod(field.c_str(), nullptr);
    ++fields;
    if (colon == std::string_view::npos) break;
    clock.remove_prefix(colon + 1);
  }
  // Only hours, minutes and seconds are accepted; "03:25" is rejected.
  if (fields != 3) return std::nullopt;
  return negative ? -total : total;
}

std::string ProgressFilter::rewriteLine(std::string_view line) {
  std::string out(line);
  // The Duration line goes out unchanged so that the runner can read the source's length from it.
  if (isDurationLine(line)) return out;
  if (!isProgressLine(line)) {
    replaceAll(out, "time=", "time =");
    replaceAll(out, "Duration: ", "Duration : ");
    // 12 is the length of "conv: error:".
    if (startsWith(out, "conv: error:")) out.replace(0, 12, "conv : error:");
    return out;
  }
  const std::string_view key = "time=";
  // The next search starts at at + 1 because the replacement can be shorter or longer than the
  // clock it replaces.
  for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
    std::size_t from = at + key.size();
    std::size_t end = out.find_first_of(" \r\n", from);
    if (end == std::string::npos) end = out.size();
    auto seconds = clockSeconds(std::string_view(out).substr(from, end - from));
    if (!seconds) continue;
    // A figure below 0 (FFmpeg's start before the first sample) counts as 0.
    char figure[32];
    // Example: "time=00:01:02.50" becomes "time=62.50".
    std::snprintf(figure, sizeof figure, "%.2f", *seconds < 0 ? 0.0 : *seconds);
    out.replace(from, end - from, figure);
  }
  return out;
}

void ProgressFilter::note(std::string_view line) {
  std::string_view body = line;
  while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.remove_suffix(1);
  // This drops the empty line that the "\n" of a "\r\n" pair produces, and it keeps body.front()
  // below valid.
  if (body.empty()) return;
  if (isProgressLine(body)) {
    if (auto size = sizeFigure(body)) reportedSize_ = size;
    return;
  }
  // Only the first write error is kept.
  if (writeError_.empty() && isWriteError(body)) writeError_ = body;
  if (body.find("No space left on device") != std::string_view::npos ||
      body.find("Disk quota exceeded") != std::string_view::npos) {
    diskFull_ = true;
  }
  if (startsWith(body, "Error while opening encoder") ||
      startsWith(body, "Error initializing output stream")) {
    encoderRefused_ = true;
  }
  if (body.find("Output file is empty, nothing was encoded") != std::string_view::npos) {
    encodedNothing_ = true;
  }
  // Only a Duration line before "Output #" is taken, and only the first one. substr(10) skips
  // "Duration: ", and the clock ends at the comma, so "N/A" gives empty.
  if (!outputBegun_ && !sourceSeconds_ && isDurationLine(body)) {
    std::string_view clock = trimmedFront(body).substr(10);
    sourceSeconds_ = clockSeconds(clock.substr(0, clock.find(',')));
  }
  // FFmpeg opens the output, and describes it, once the first audio is decoded.
  if (startsWith(body, "Output #")) outputBegun_ = true;
  if (outputBegun_ && body.find("Error while decoding stream") != std::string_view::npos) {
    ++decodeErrors_;
  }
  // The description of the streams is indented; the messages are not.
  if (body.front() == ' ') return;
  lastLine_ = body;
  // Only the first error-looking message is kept, while lastLine_ follows every unindented line.
  if (firstError_.empty() && looksLikeError(body)) firstError_ = body;
}

std::string ProgressFilter::feed(std::string_view piece) {
  pending_.append(piece);
  std::string out;
  std::size_t start = 0;
  for (std::size_t end = pending_.find_first_of("\r\n"); end != std::string::npos;
       end = pending_.find_first_of("\r\n", start)) {
    // Each line keeps its ending character, so rewriteLine returns it with its "\r" or "\n".
    std::string_view line = std::string_view(pending_).substr(start, end + 1 - start);
    note(line);
    out += rewriteLine(line);
    start = end + 1;
  }
  // The unfinished tail stays in pending_ for the next piece.
  pending_.erase(0, start);
  return out;
}

std::string ProgressFilter::finish() {
  std::string line;
  line.swap(pending_);
  // An empty remainder is ignored by note and rewritten as "".
  note(line);
  return rewriteLine(line);
}

std::string ProgressFilter::failureCause() const {
  if (!writeError_.empty()) return writeError_;
  return firstError_.empty() ? lastLine_ : firstError_;
}

}  // namespace conv
