/*
 * Collects little-endian 16-bit samples into 160-sample frames, encodes each full frame with the
 * opencore AMR-NB encoder and writes the packed frame to the file descriptor, with the "#!AMR\n"
 * header written once before the first frame. write takes bytes in any split: a byte without its
 * partner waits in oddByte_ until the next call. finish pads a partial last frame with zeros. A
 * failure leaves a message in error_, and for a failed write the errno in errorNumber_.
 */
#include "tools/conv/AmrNbWriter.h"

#include <opencore-amrnb/interf_enc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "tools/conv/CodecLimits.h"

namespace conv {

// mode_ becomes the index of bitRate in amrNbBitRates (mode order); a rate not in that list keeps
// MR122. The 0 passed to init turns discontinuous transmission off.
AmrNbWriter::AmrNbWriter(int fd, long bitRate) : fd_(fd), mode_(MR122) {
  const auto& rates = amrNbBitRates();
  for (std::size_t i = 0; i < rates.size(); ++i) {
    if (rates[i] == bitRate) mode_ = static_cast<int>(i);
  }
  encoder_ = Encoder_Interface_init(0);
}

AmrNbWriter::~AmrNbWriter() {
  if (encoder_) Encoder_Interface_exit(encoder_);
}

// Loops over short writes and retries after EINTR; a write that returns 0 is reported as EIO.
bool AmrNbWriter::put(const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      errorNumber_ = n < 0 ? errno : EIO;
      error_ = std::strerror(errorNumber_);
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AmrNbWriter::encodeFrame() {
  if (!headerWritten_) {
    static const unsigned char kHeader[] = {'#', '!', 'A', 'M', 'R', '\n'};
    if (!put(kHeader, sizeof kHeader)) return false;
    headerWritten_ = true;
  }
  unsigned char packed[64];
  int size = Encoder_Interface_Encode(encoder_, static_cast<Mode>(mode_), frame_, packed, 0);
  filled_ = 0;
  if (size <= 0) {
    error_ = "the AMR-NB encoder gave no frame";
    return false;
  }
  return put(packed, static_cast<std::size_t>(size));
}

bool AmrNbWriter::write(const char* bytes, std::size_t size) {
  if (!encoder_) {
    error_ = "the AMR-NB encoder did not start";
    return false;
  }
  for (std::size_t i = 0; i < size; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (!haveOddByte_) {
      oddByte_ = byte;
      haveOddByte_ = true;
      continue;
    }
    haveOddByte_ = false;
    // Low byte first: bytes 0x34 then 0x12 make sample 0x1234; 0xFF, 0xFF make -1 through the
    // unsigned 16-bit cast.
    frame_[filled_++] = static_cast<short>(static_cast<std::uint16_t>(oddByte_ | (byte << 8)));
    ++samples_;
    if (filled_ == 160 && !encodeFrame()) return false;
  }
  return true;
}

bool AmrNbWriter::finish() {
  if (!encoder_) return false;
  // With nothing buffered nothing is written, so an input with no samples also gets no header.
  if (filled_ == 0) return true;
  // E.g. 100 buffered samples get 60 zero samples, a full frame of silence at the end.
  std::memset(frame_ + filled_, 0, sizeof(short) * static_cast<std::size_t>(160 - filled_));
  return encodeFrame();
}

}  // namespace conv
