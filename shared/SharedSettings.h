// The process-wide settings that the main window, the options window and the engine share.
#pragma once

#include <cstdint>
#include <string>

class CCommonDialogs;

namespace shared {

// 0 plays sound.wav after a run ("ON"), 1 does not ("OFF").
extern int16_t SoundReminder;
// Non-zero cuts every output to CutStart..CutStart+CutDuration.
extern int16_t MusicCutter;
// Start and length of the cut, in whole seconds.
extern int32_t CutStart;
extern int32_t CutDuration;
// Executable name of the tool now running; the runner watches the tools it started for it.
extern std::string ToolExeName;
// The one dialog object, created at start-up.
extern CCommonDialogs* CD;

}  // namespace shared
