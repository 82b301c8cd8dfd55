// Message boxes of the program: modal QMessageBox windows.
#pragma once

#include <QString>
#include <memory>

#include "platform/MessageBox.h"

class QMessageBox;

namespace platform {

class QtMessageBoxes : public MessageBoxes {
 public:
  int show(const std::string& text, const std::string& title, int style) override;
};

// The box show() runs, not yet shown: the icon of style, an OK button, the text laid out as
// breakableText() gives it.
std::unique_ptr<QMessageBox> makeMessageBox(const std::string& text, const std::string& title,
                                            int style);

// text with zero-width spaces where a line may break that has no blank: after each "/" of a long
// path, and after every character of a name too long for a line. A box's lines break only at
// blanks, so a long file name would otherwise run past its edge, cut mid-letter.
QString breakableText(const QString& text);

}  // namespace platform
