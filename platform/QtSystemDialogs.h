// The system dialogs of the program: Qt's own (non-native) dialogs, filled from the records.
#pragma once

#include <QStringList>
#include <string>

#include "platform/SystemDialogs.h"

namespace platform {

class QtSystemDialogs : public SystemDialogs {
 public:
  // Shows a QFileDialog modal to the record's owner. Without kOfnFileMustExist a typed name of a
  // missing file is accepted; with kOfnPathMustExist its folder must exist. Returns false on
  // cancel, and when the chosen path does not fit the record's buffers.
  bool getOpenFileName(FileDialogRecord& record) override;
};

// The Qt name filters ("description (patterns)") for a NUL-separated filter list: one per
// description and pattern pair, patterns separated by blanks, "*.*" made "*" (every file, as the
// list means it). The list ends at an empty description; a description without a pattern is left
// out. Returns an empty list for an empty filter list.
QStringList qtNameFilters(const std::string& filterList);

}  // namespace platform
