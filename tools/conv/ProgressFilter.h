// Passes FFmpeg's console text on as Quorlin's runner reads it: the progress figure "time=" in
// seconds, the source's "Duration: " as FFmpeg prints it, and the cause of a failure kept aside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace conv {

class ProgressFilter {
 public:
  // Takes the next piece of FFmpeg's text; returns what is to be printed now: every line that the
  // piece completes (a line ends in "\r" or "\n"), rewritten. The rest waits for its ending.
  std::string feed(std::string_view piece);
  // Returns the unfinished last line, rewritten, at the end of FFmpeg's text.
  std::string finish();

  // Whether FFmpeg said that it encoded nothing (a cut past the end, a source without audio).
  bool encodedNothing() const { return encodedNothing_; }
  // How many pieces of the source FFmpeg could not decode once audio had begun to come out (it
  // skips them and goes on). Pieces before the first decoded audio are not counted: a seek for a
  // cut often lands inside a frame, and nothing is lost by skipping to the next one.
  int decodeErrors() const { return decodeErrors_; }
  // The source's length by FFmpeg's "Duration: " line (the longest of its streams); empty when
  // FFmpeg gave none or "N/A".
  std::optional<double> sourceSeconds() const { return sourceSeconds_; }
  // Whether FFmpeg said that writing or closing the output failed (it may still end with 0).
  bool writeFailed() const { return !writeError_.empty(); }
  // Whether FFmpeg said anywhere that the disk or the quota is full (it may still end with 0).
  bool diskFull() const { return diskFull_; }
  // Whether FFmpeg said that the encoder would not open with the settings it was given.
  bool encoderRefused() const { return encoderRefused_; }
  // The size of the output in bytes by FFmpeg's last progress figure; empty when it gave none.
  std::optional<long long> reportedSize() const { return reportedSize_; }
  // The line that best names why FFmpeg failed; "" when it printed nothing.
  std::string failureCause() const;

  // One line rewritten: in a progress line "time=HH:MM:SS.ss" becomes "time=<seconds>"; a line
  // that is neither a progress line nor the source's "Duration: " line (a tag's text, say) has
  // its "time=" and "Duration: " broken up so that the runner cannot take them for figures, and
  // a line that begins as conv's own failure line does is broken up too.
  static std::string rewriteLine(std::string_view line);
  // "00:03:25.77" -> 205.77, "-00:00:00.02" -> -0.02; empty when it is no clock time.
  static std::optional<double> clockSeconds(std::string_view clock);

 private:
  void note(std::string_view line);

  std::string pending_;
  std::string firstError_;
  std::string writeError_;
  std::optional<long long> reportedSize_;
  std::optional<double> sourceSeconds_;
  std::string lastLine_;
  bool encodedNothing_ = false;
  bool diskFull_ = false;
  bool encoderRefused_ = false;
  int decodeErrors_ = 0;
  bool outputBegun_ = false;
};

}  // namespace conv
