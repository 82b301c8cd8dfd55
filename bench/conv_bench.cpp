// conv against FFmpeg's own command line on the same work, two 3-minute sources encoded to MP3 at
// 128 kbit/s: a WAV decoded from a FLAC (Quorlin's FLAC route) and an MP3 (its route for every
// other source). Prints the medians of the wall time side by side and their ratio for each (goal:
// 1.05 or less, i.e. conv's own cost, its checks included, stays under 5%), and the same for the
// processor time of each with its children, which a machine busy with other work disturbs less.
// An argument names another conv to measure instead of this build's (an older build, to compare).
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Times {
  double wall = 0;  // seconds
  double cpu = 0;   // user and system seconds of the program and the children it waited for
};

// Runs argv with its text thrown away; returns the exit code and the times.
int run(const std::vector<std::string>& argv, Times* times) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int status = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (times) {
    times->wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    times->cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times FFmpeg alone and conv on one source, taking turns, and prints the medians.
bool compare(const char* title, const std::vector<std::string>& direct,
             const std::vector<std::string>& throughConv) {
  std::vector<double> ffmpegWall, convWall, ffmpegCpu, convCpu;
  for (int round = 0; round < 7; ++round) {
    Times t;
    if (run(direct, &t) != 0) return false;
    ffmpegWall.push_back(t.wall);
    ffmpegCpu.push_back(t.cpu);
    if (run(throughConv, &t) != 0) return false;
    convWall.push_back(t.wall);
    convCpu.push_back(t.cpu);
  }
  const double f = median(ffmpegWall), c = median(convWall);
  const double fCpu = median(ffmpegCpu), cCpu = median(convCpu);
  std::printf("%s, median of %zu runs (wall; processor)\n", title, convWall.size());
  std::printf("  ffmpeg command line: %.3f s; %.3f s\n", f, fCpu);
  std::printf("  conv:                %.3f s; %.3f s\n", c, cCpu);
  std::printf("  ratio conv/ffmpeg:   %.3f (goal <= 1.05); %.3f\n", c / f, cCpu / fCpu);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = (std::filesystem::temp_directory_path() / "conv-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  const std::string flac = dir + "/song.flac", wav = dir + "/tmp.wav", mp3 = dir + "/tune.mp3";
  const std::string conv =
      argc > 1 ? std::string(argv[1]) : std::string(QUORLIN_PROGRAM_DIR) + "/data/conv";
  if (run({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "--comment", "TITLE=Song", flac,
           "synth", "180", "sine", "440", "sine", "660"},
          nullptr) != 0 ||
      run({"sox", flac, wav}, nullptr) != 0 ||
      run({"ffmpeg", "-nostdin", "-y", "-i", wav, "-b:a", "128k", mp3}, nullptr) != 0) {
    std::fprintf(stderr, "cannot make the sources with sox and ffmpeg\n");
    return 1;
  }

  const std::string out = dir + "/conv.mp3";
  const bool done = compare("3-minute WAV to MP3 128k",
                            {"ffmpeg", "-nostdin", "-y", "-i", wav, "-vn", "-b:a", "128k", "-ar",
                             "44100", "-ac", "2", dir + "/direct.mp3"},
                            {conv,  "-i",     wav,   "-y",       "-vn",    "-ab",  "128k",
                             "-ar", "44100",  "-ac", "2",        "-title", "Song", "-author",
                             "",    "-album", "",    "-comment", "",       out}) &&
                    compare("3-minute MP3 to MP3 128k",
                            {"ffmpeg", "-nostdin", "-y", "-i", mp3, "-vn", "-b:a", "128k", "-ar",
                             "44100", "-ac", "2", "-map_metadata", "0", dir + "/direct.mp3"},
                            {conv, "-i", mp3, "-y", "-vn", "-ab", "128k", "-ar", "44100", "-ac",
                             "2", "-map_meta_data", mp3 + ":" + out, out});
  std::filesystem::remove_all(dir);
  if (!done) std::fprintf(stderr, "a run failed\n");
  return done ? 0 : 1;
}
