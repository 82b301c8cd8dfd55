#include "platform/PulseSound.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the stream's callbacks share with playSync: the open file and how far the playing got.
struct Feed {
  SNDFILE* in = nullptr;
  int channels = 0;
  std::vector<short> frames;
  bool atEnd = false;
  bool drained = false;
  bool drainedOk = false;
};

void onDrained(pa_stream*, int success, void* data) {
  auto* feed = static_cast<Feed*>(data);
  feed->drained = true;
  feed->drainedOk = success != 0;
}

// The server asks for bytes: hand it what the file has, and drain once the file is done.
void onWriteRequest(pa_stream* stream, size_t bytes, void* data) {
  auto* feed = static_cast<Feed*>(data);
  if (feed->atEnd) return;
  const size_t frameBytes = sizeof(short) * static_cast<size_t>(feed->channels);
  const size_t wanted = std::max<size_t>(bytes / frameBytes, 1);
  feed->frames.resize(wanted * static_cast<size_t>(feed->channels));
  const sf_count_t got =
      sf_readf_short(feed->in, feed->frames.data(), static_cast<sf_count_t>(wanted));
  if (got > 0)
    pa_stream_write(stream, feed->frames.data(), static_cast<size_t>(got) * frameBytes, nullptr, 0,
                    PA_SEEK_RELATIVE);
  if (got < static_cast<sf_count_t>(wanted)) {
    feed->atEnd = true;
    if (pa_operation* drain = pa_stream_drain(stream, onDrained, feed)) pa_operation_unref(drain);
  }
}

// A private main loop, its connection and its stream, freed in reverse order.
class Connection {
 public:
  Connection() : loop_(pa_mainloop_new()) {
    if (loop_) context_ = pa_context_new(pa_mainloop_get_api(loop_), "Quorlin");
  }
  ~Connection() {
    if (stream_) {
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
    }
    if (context_) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_) pa_mainloop_free(loop_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects to the default server. Returns false when none answers by the deadline.
  bool connect(Clock::time_point deadline) {
    // Never a server of our own: libpulse waits for a spawned one outside any deadline.
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      return false;
    runUntil(deadline, [this] {
      return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
             pa_context_get_state(context_) == PA_CONTEXT_READY;
    });
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
  }

  // Opens a playback stream fed by feed. Returns false when the server refuses it or does not
  // answer by the deadline.
  bool openStream(const pa_sample_spec& sampleFormat, Feed& feed, Clock::time_point deadline) {
    pa_channel_map map;
    pa_channel_map_init_extend(&map, sampleFormat.channels, PA_CHANNEL_MAP_DEFAULT);
    stream_ = pa_stream_new(context_, "reminder", &sampleFormat, &map);
    if (!stream_) return false;
    pa_stream_set_write_callback(stream_, onWriteRequest, &feed);
    if (pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) <
        0)
      return false;
    runUntil(deadline, [this] { return pa_stream_get_state(stream_) != PA_STREAM_CREATING; });
    return pa_stream_get_state(stream_) == PA_STREAM_READY;
  }

  // Plays until the feed is drained. Returns false when the stream fails or the deadline passes.
  bool play(const Feed& feed, Clock::time_point deadline) {
    runUntil(deadline,
             [&] { return feed.drained || !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)); });
    return feed.drained && feed.drainedOk;
  }

 private:
  // Runs the loop until done() holds or the deadline passes; never waits past the deadline.
  template <class Done>
  void runUntil(Clock::time_point deadline, Done done) {
    while (!done()) {
      const auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return;
      const auto wait = std::min<Clock::duration>(left, std::chrono::seconds(1));
      const int micros =
          static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(wait).count());
      if (pa_mainloop_prepare(loop_, micros) < 0 || pa_mainloop_poll(loop_) < 0 ||
          pa_mainloop_dispatch(loop_) < 0)
        return;
    }
  }

  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
};

}  // namespace

bool PulseSound::playSync(const std::string& path) {
  const std::string file = isFile(path) ? path : std::string(kDefaultSound);
  SF_INFO info{};
  Feed feed;  // outlives the connection, whose teardown may still call back
  feed.in = sf_open(file.c_str(), SFM_READ, &info);
  if (!feed.in) return false;
  feed.channels = info.channels;
  bool ok = false;
  if (info.channels > 0 && info.channels <= 8 && info.samplerate > 0) {
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = static_cast<uint32_t>(info.samplerate);
    sampleFormat.channels = static_cast<uint8_t>(info.channels);
    // A day stands for "no length known", and keeps the sum below from overflowing.
    const double seconds = std::min(
        static_cast<double>(std::max<sf_count_t>(info.frames, 0)) / info.samplerate, 86400.0);
    const auto length =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

    Connection server;
    ok = server.connect(Clock::now() + kConnectDeadline) &&
         server.openStream(sampleFormat, feed, Clock::now() + kConnectDeadline) &&
         server.play(feed, Clock::now() + length + kPlayMargin);
  }
  sf_close(feed.in);
  return ok;
}

}  // namespace platform
