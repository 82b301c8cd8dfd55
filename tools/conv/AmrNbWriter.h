// Writes an AMR-NB file (the "#!AMR\n" storage format) from 16-bit mono 8000 Hz samples, with the
// opencore AMR-NB encoder.
#pragma once

#include <cstddef>
#include <string>

namespace conv {

class AmrNbWriter {
 public:
  // bitRate in bit/s picks the mode; it must be one of AMR-NB's eight rates (4750 ... 12200).
  AmrNbWriter(int fd, long bitRate);
  ~AmrNbWriter();
  AmrNbWriter(const AmrNbWriter&) = delete;
  AmrNbWriter& operator=(const AmrNbWriter&) = delete;

  // Takes little-endian 16-bit samples in any piece size. Returns false when writing failed.
  bool write(const char* bytes, std::size_t size);
  // Encodes the last, partial frame padded with silence. Returns false when writing failed.
  bool finish();

  long samples() const { return samples_; }
  const std::string& error() const { return error_; }
  // The system's error number of a failed write; 0 when the encoder itself failed.
  int errorNumber() const { return errorNumber_; }

 private:
  bool encodeFrame();
  bool put(const unsigned char* bytes, std::size_t size);

  int fd_;
  int mode_;
  void* encoder_ = nullptr;
  short frame_[160] = {};
  int filled_ = 0;
  unsigned char oddByte_ = 0;
  bool haveOddByte_ = false;
  bool headerWritten_ = false;
  long samples_ = 0;
  std::string error_;
  int errorNumber_ = 0;
};

}  // namespace conv
