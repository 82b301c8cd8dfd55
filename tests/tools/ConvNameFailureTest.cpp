// An output's name that conv cannot use and a source it may not open: conv says which, in the
// system's words, before it encodes anything wherever that can be known, and leaves whatever
// stands at the output's name as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The test's files: the source and the output folder, which the other user can reach.
struct Places {
  std::string in;
  std::string outFolder;
  std::string out;
};

struct NameFault {
  const char* name;
  std::string output;                          // the output's name in its folder
  std::function<void(const Places&)> prepare;  // before conv starts
  bool otherUser;                              // conv runs as user 65534, not as the test's user
  bool madeWhileEncoding;  // the test writes a file of the output's name while FFmpeg encodes
  int encodes;             // how often FFmpeg encodes the source
  const char* reason;
};

void PrintTo(const NameFault& f, std::ostream* out) { *out << f.name; }

const NameFault kNameFaults[] = {
    {"FolderAtTheName", "song.mp3",
     [](const Places& p) {
       fs::create_directory(p.out);
       writeWholeFile(p.out + "/inside", "a user's file");
     },
     false, false, 0, "the output's name cannot be used: Is a directory"},
    {"LinkToAFolderAtTheName", "song.mp3",
     [](const Places& p) {
       fs::create_directory(p.outFolder + "/Sub");
       fs::create_directory_symlink("Sub", p.out);
     },
     false, false, 0, "the output's name cannot be used: Is a directory"},
    {"FifoAtTheName", "song.mp3",
     [](const Places& p) { ASSERT_EQ(mkfifo(p.out.c_str(), 0644), 0); }, false, false, 0,
     "the output's name cannot be used: not a regular file"},
    {"NameLongerThanTheFolderTakes", std::string(296, 'n') + ".mp3", [](const Places&) {}, false,
     false, 0, "the output's name cannot be used: File name too long"},
    {"SourceTheUserMayNotRead", "song.mp3",
     [](const Places& p) {
       writeWholeFile(p.out, "the older output");
       fs::permissions(p.in, fs::perms::none);
     },
     true, false, 0, "cannot be opened: Permission denied"},
    // A shared folder (like /tmp) lets only a file's owner replace it.
    {"OtherUsersFileInASharedFolder", "song.mp3",
     [](const Places& p) { fs::permissions(p.outFolder, static_cast<fs::perms>(01777)); }, true,
     true, 1, "the output's name cannot be used: Operation not permitted"},
};

// What a folder holds: each entry's name, kind and content (or size, when long), in name order;
// conv's temporary files left out when asked.
std::string contentsOf(const std::string& folder, bool withTemporaryFiles = true) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  std::string out;
  for (const fs::path& path : entries) {
    const std::string name = path.filename().string();
    if (!withTemporaryFiles && name.rfind(".conv-", 0) == 0) continue;
    const fs::file_status status = fs::symlink_status(path);
    out += name;
    if (fs::is_symlink(status)) {
      out += " -> " + fs::read_symlink(path).string();
    } else if (fs::is_directory(status)) {
      out += " {" + contentsOf(path.string()) + "}";
    } else if (fs::is_fifo(status)) {
      out += " (FIFO)";
    } else {
      const std::string bytes = readWholeFile(path.string());
      out += bytes.size() <= 64 ? " = " + bytes : " (" + std::to_string(bytes.size()) + " bytes)";
    }
    out += "; ";
  }
  return out;
}

class UnusableName : public testing::TestWithParam<NameFault> {};

TEST_P(UnusableName, IsSaidInTrueWordsAndWhatStandsThereStays) {
  const NameFault& fault = GetParam();
  if (fault.otherUser && getuid() != 0) GTEST_SKIP() << "only root can run conv as another user";
  TempFolder folder;
  fs::permissions(folder.path(), static_cast<fs::perms>(0755));
  Places places{folder.file("in.wav"), folder.file("Out"), ""};
  places.out = places.outFolder + "/" + fault.output;
  makeWav(places.in, 1);
  fs::permissions(places.in, static_cast<fs::perms>(0644));
  fs::create_directory(places.outFolder);
  fs::permissions(places.outFolder, static_cast<fs::perms>(0777));
  fault.prepare(places);
  // When the file of the output's name is made while FFmpeg encodes, the encode waits for it.
  NotedFfmpeg ffmpeg(folder.path(), fault.madeWhileEncoding ? "i=0; while [ ! -e '" + places.out +
                                                                  "' ] && [ $i -lt 1200 ]; do " +
                                                                  "sleep 0.05; i=$((i + 1)); done"
                                                            : "");
  std::string before = contentsOf(places.outFolder);

  std::vector<std::string> argv;
  if (fault.otherUser) argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  for (const std::string& a : withFfmpeg(ffmpeg.path(), mp3Line(places.in, places.out))) {
    argv.push_back(a);
  }
  RunningProgram conv(argv);
  std::string text;
  if (fault.madeWhileEncoding) {
    // conv makes its temporary file just before FFmpeg starts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (contentsOf(places.outFolder).find(".conv-") == std::string::npos && !conv.atEnd() &&
           std::chrono::steady_clock::now() < deadline) {
      text += conv.read(50);
    }
    ASSERT_NE(contentsOf(places.outFolder).find(".conv-"), std::string::npos) << text;
    writeWholeFile(places.out, "another user's file");
    before = contentsOf(places.outFolder, false);
  }
  const int code = conv.finish(&text);

  EXPECT_NE(code, 0);
  EXPECT_EQ(failureReason(text), fault.reason) << text;
  EXPECT_EQ(contentsOf(places.outFolder), before);
  EXPECT_EQ(ffmpeg.encodesOf(places.in), fault.encodes);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnusableName, testing::ValuesIn(kNameFaults),
                         [](const testing::TestParamInfo<NameFault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
