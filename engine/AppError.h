// An error that travels up through several callers, with a number, a source and a description.
#pragma once

#include <stdexcept>
#include <string>

class AppError : public std::runtime_error {
 public:
  AppError(int number, std::string source, std::string description)
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)) {}

  int number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string source_;
  std::string description_;
};
