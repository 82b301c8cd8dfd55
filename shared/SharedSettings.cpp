/*
 * Defines the shared settings; numbers start at zero, the dialog pointer null.
 */
#include "shared/SharedSettings.h"

namespace shared {

int16_t SoundReminder = 0;
int16_t MusicCutter = 0;
int32_t CutStart = 0;
int32_t CutDuration = 0;
std::string ToolExeName;
CCommonDialogs* CD = nullptr;

}  // namespace shared
