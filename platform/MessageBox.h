// Modal message boxes, behind an interface so that tests record them instead of showing them.
#pragma once

#include <string>

namespace platform {

// Style bits: the buttons (0, OK only) plus one icon (16 stop, 32 question, 48 exclamation,
// 64 information).
constexpr int kMbOk = 0;
constexpr int kMbIconStop = 16;
constexpr int kMbIconQuestion = 32;
constexpr int kMbIconExclamation = 48;
constexpr int kMbIconInformation = 64;

// The answer of a box with only an OK button.
constexpr int kIdOk = 1;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal box and returns the button the user chose.
  virtual int show(const std::string& text, const std::string& title, int style) = 0;
};

// The boxes in use: ones that print to stderr until the program installs its window's.
MessageBoxes& messageBoxes();

// Installs boxes (not owned); nullptr goes back to stderr.
void setMessageBoxes(MessageBoxes* boxes);

// The title of every box that gives none of its own.
inline const std::string kAppTitle = "Quorlin";

}  // namespace platform
