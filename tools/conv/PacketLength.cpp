#include "tools/conv/PacketLength.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace conv {

namespace {

const int kBufferSize = 65536;

// The file as libavformat reads it: from the descriptor, at the place it asks for.
struct Source {
  const TempOutput* file;
  int64_t size;  // when the reading began
  int64_t offset = 0;
  bool failed = false;  // a read failed, or the file ended early
};

int readFrom(void* opaque, uint8_t* buffer, int size) {
  auto* source = static_cast<Source*>(opaque);
  const ssize_t n = source->file->readAt(buffer, static_cast<std::size_t>(size), source->offset);
  if (n > 0) {
    source->offset += n;
    return static_cast<int>(n);
  }
  if (n == 0 && source->offset >= source->size) return AVERROR_EOF;
  source->failed = true;
  return n < 0 ? AVERROR(errno) : AVERROR(EIO);
}

int64_t seekIn(void* opaque, int64_t offset, int whence) {
  auto* source = static_cast<Source*>(opaque);
  int64_t to = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return source->size;
    case SEEK_SET:
      to = offset;
      break;
    case SEEK_CUR:
      to = source->offset + offset;
      break;
    case SEEK_END:
      to = source->size + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  if (to < 0) return AVERROR(EINVAL);
  source->offset = to;
  return to;
}

struct IoContextFree {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);  // libavformat may have replaced the one it was given
    avio_context_free(&io);
  }
};
struct FormatContextClose {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

}  // namespace

std::optional<double> packetSeconds(const TempOutput& output) {
  struct stat st {};
  if (fstat(output.fd(), &st) != 0) return std::nullopt;
  Source source{&output, st.st_size};

  // The reading goes on quietly: what it could not read, the decode tells.
  av_log_set_level(AV_LOG_QUIET);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (!buffer) return std::nullopt;
  std::unique_ptr<AVIOContext, IoContextFree> io(
      avio_alloc_context(buffer, kBufferSize, 0, &source, readFrom, nullptr, seekIn));
  if (!io) {
    av_free(buffer);
    return std::nullopt;
  }
  AVFormatContext* opened = avformat_alloc_context();
  if (!opened) return std::nullopt;
  opened->pb = io.get();
  // The container is told by its content, as it was when FFmpeg read the file from a pipe. On
  // failure the context is freed and set to null.
  if (avformat_open_input(&opened, "", nullptr, nullptr) != 0) return std::nullopt;
  std::unique_ptr<AVFormatContext, FormatContextClose> format(opened);
  // Some containers (ADTS) give the packets their durations only once the codec's parameters are
  // known: the first frames are looked at for them, as FFmpeg's own command line does.
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;
  int audio = -1;
  for (unsigned i = 0; i < format->nb_streams && audio < 0; ++i) {
    if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      audio = static_cast<int>(i);
    }
  }
  if (audio < 0) return std::nullopt;

  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  if (!packet) return std::nullopt;
  int64_t duration = 0;
  // The reading ends at the end of the file, or where the container cannot be read on (its
  // packets up to there count, as they did when FFmpeg's command line read them). A packet of
  // unknown duration counts nothing: a length too short only makes the decode tell.
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == audio && packet->duration > 0) duration += packet->duration;
    av_packet_unref(packet.get());
  }
  // A demuxer may take a failed read for the end of the file: the source's own note decides.
  if (source.failed) return std::nullopt;
  return static_cast<double>(duration) * av_q2d(format->streams[audio]->time_base);
}

}  // namespace conv
