#include "engine/ProgressHandlers.h"

#include <filesystem>
#include <system_error>

#include "engine/ProgressScan.h"
#include "engine/WindowCommandLines.h"
#include "shared/SharedSettings.h"

void ProgressHandlers::objDOS_ReceiveOutputs(const std::string& CommandOutputs) {
  // A. The length, while it is not known: the cut's length when cutting, else "Duration: ".
  if (FileDuration_ == 0) {
    if (shared::MusicCutter != 0) {
      FileDuration_ = shared::CutDuration;
    } else {
      const std::string duration = engine::figuresAfter(CommandOutputs, "Duration: ");
      if (!duration.empty()) {
        if (const auto seconds = engine::durationSeconds(duration)) FileDuration_ = *seconds;
      }
    }
  }

  // B. The time encoded so far, and the bar and percentage it gives.
  const std::string time = engine::figuresAfter(CommandOutputs, "time=");
  if (time.empty()) return;
  const int32_t t = engine::elapsedSeconds(time);
  const engine::ProgressDisplay shown = engine::progressDisplay(t, FileDuration_);
  if (shown.imgPBWidth) window_.setImgPBWidth(*shown.imgPBWidth);
  window_.setLblPBCaption(shown.lblPBCaption);
}

void ProgressHandlers::objDOS_CommandOver() {
  // The finished file leaves the queue and the list view.
  window_.lstFileRemoveFirst();
  window_.LVRemoveFirstRow();
  // The decoded WAV goes (for other input there is none).
  if (const auto wav = engine::tempWavPath()) {
    std::error_code ignored;
    std::filesystem::remove(*wav, ignored);
  }
  // The next file's length is not known yet.
  FileDuration_ = 0;
}
