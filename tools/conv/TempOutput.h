// The file an encode writes into: made beside the output under a short hidden name that holds
// conv's process id and keeps the output's extension, put in the output's place only when the
// encode has succeeded.
#pragma once

#include <string>

namespace conv {

class TempOutput {
 public:
  TempOutput() = default;
  ~TempOutput();  // removes the file unless it was committed
  TempOutput(const TempOutput&) = delete;
  TempOutput& operator=(const TempOutput&) = delete;

  // Makes an empty file in finalPath's folder. Returns false with the reason in *error.
  bool create(const std::string& finalPath, std::string* error);
  const std::string& path() const { return path_; }
  // The open descriptor of the file (for writers of our own); -1 once closed.
  int fd() const { return fd_; }
  void closeFd();

  // Gives the file the usual permissions and renames it over the output. Returns false with the
  // reason in *error (the temporary file is then removed).
  bool commit(std::string* error);
  // Removes the file (nothing happens when there is none).
  void discard();

 private:
  std::string path_;
  std::string finalPath_;
  int fd_ = -1;
};

}  // namespace conv
