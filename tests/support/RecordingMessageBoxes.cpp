/*
 * Installs itself as the message boxes while alive, records every box shown and answers each with
 * answer.
 */
#include "support/RecordingMessageBoxes.h"

RecordingMessageBoxes::RecordingMessageBoxes() { platform::setMessageBoxes(this); }

RecordingMessageBoxes::~RecordingMessageBoxes() { platform::setMessageBoxes(nullptr); }

int RecordingMessageBoxes::show(const std::string& text, const std::string& title, int style) {
  boxes.push_back({text, title, style});
  return answer;
}
