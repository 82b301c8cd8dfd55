// conv against FFmpeg's own command line on the same work: sources encoded to MP3 at 128 kbit/s,
// a WAV decoded from a FLAC (Quorlin's FLAC route) and an MP3 (its route for every other source),
// each 3 minutes and 1 second long. The two take turns, 20 times over, so that a machine busy
// with other work weighs on both alike. Prints for each the medians of the wall time and of the
// processor time (of the program with its children, which that other work disturbs less) side by
// side, and their ratios. Goals for the processor time: conv's own cost, its checks included,
// stays within 5% on 3-minute files, and within 1.6 times FFmpeg's on 1-second files, where
// starting a program weighs most. An argument names another conv to measure instead of this
// build's (an older build, to compare).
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

// Times FFmpeg alone and conv on one source, taking turns, and prints the medians; goal is the
// largest ratio of processor time wanted.
bool compare(const std::string& title, double goal, const std::vector<std::string>& direct,
             const std::vector<std::string>& throughConv) {
  std::vector<double> ffmpegWall, convWall, ffmpegCpu, convCpu;
  for (int round = 0; round < 20; ++round) {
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
  std::printf("%s, median of %zu runs (wall; processor)\n", title.c_str(), convWall.size());
  std::printf("  ffmpeg command line: %.3f s; %.3f s\n", f, fCpu);
  std::printf("  conv:                %.3f s; %.3f s\n", c, cCpu);
  std::printf("  ratio conv/ffmpeg:   %.3f; %.3f (goal <= %.2f)\n", c / f, cCpu / fCpu, goal);
  return true;
}

// The sources of one length: a WAV, as Quorlin decodes a FLAC to, and an MP3. Returns false when
// sox or ffmpeg fails.
bool makeSources(const std::string& dir, const std::string& seconds, std::string* wav,
                 std::string* mp3) {
  const std::string flac = dir + "/song" + seconds + ".flac";
  *wav = dir + "/tmp" + seconds + ".wav";
  *mp3 = dir + "/tune" + seconds + ".mp3";
  return run({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "--comment", "TITLE=Song", flac,
              "synth", seconds, "sine", "440", "sine", "660"},
             nullptr) == 0 &&
         run({"sox", flac, *wav}, nullptr) == 0 &&
         run({"ffmpeg", "-nostdin", "-y", "-i", *wav, "-b:a", "128k", *mp3}, nullptr) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = (std::filesystem::temp_directory_path() / "conv-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  const std::string conv =
      argc > 1 ? std::string(argv[1]) : std::string(QUORLIN_PROGRAM_DIR) + "/data/conv";
  const std::string out = dir + "/conv.mp3";
  struct Length {
    const char* seconds;
    const char* name;
    double goal;
  };
  bool done = true;
  for (const Length& length : {Length{"180", "3-minute", 1.05}, Length{"1", "1-second", 1.6}}) {
    std::string wav, mp3;
    if (!makeSources(dir, length.seconds, &wav, &mp3)) {
      std::fprintf(stderr, "cannot make the sources with sox and ffmpeg\n");
      std::filesystem::remove_all(dir);
      return 1;
    }
    done = done &&
           compare(std::string(length.name) + " WAV to MP3 128k", length.goal,
                   {"ffmpeg", "-nostdin", "-y", "-i", wav, "-vn", "-b:a", "128k", "-ar", "44100",
                    "-ac", "2", dir + "/direct.mp3"},
                   {conv,  "-i",     wav,   "-y",       "-vn",    "-ab",  "128k",
                    "-ar", "44100",  "-ac", "2",        "-title", "Song", "-author",
                    "",    "-album", "",    "-comment", "",       out}) &&
           compare(std::string(length.name) + " MP3 to MP3 128k", length.goal,
                   {"ffmpeg", "-nostdin", "-y", "-i", mp3, "-vn", "-b:a", "128k", "-ar", "44100",
                    "-ac", "2", "-map_metadata", "0", dir + "/direct.mp3"},
                   {conv, "-i", mp3, "-y", "-vn", "-ab", "128k", "-ar", "44100", "-ac", "2",
                    "-map_meta_data", mp3 + ":" + out, out});
  }
  std::filesystem::remove_all(dir);
  if (!done) std::fprintf(stderr, "a run failed\n");
  return done ? 0 : 1;
}
