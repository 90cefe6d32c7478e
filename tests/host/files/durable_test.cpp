// A save and an install reach the disk before they take their names: seen in the system calls
// of the runner as strace shows them (skipped where strace is not installed).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStrace = "/usr/bin/strace";

// The fsync and rename calls of a run of the runner with the keys given, one per line.
std::vector<std::string> calls_of_run(const test_support::ProgramDir& dir, const char* keys) {
  const fs::path log = dir / "calls.txt";
  // The leak checker of a sanitizer build cannot run under a tracer.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(kStrace) + " -f -qq -o '" +
                          log.string() + "' -e trace=fsync,fdatasync,rename,renameat,renameat2 " +
                          PLAMEN_RUN_DIR + "/plamen-headless --dir '" + dir.path().string() +
                          "' --keys '" + keys + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> calls;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("fsync(") != std::string::npos || line.find("rename") != std::string::npos) {
      calls.push_back(line);
    }
  }
  return calls;
}

bool is_fsync(const std::string& call) {
  return call.find("fsync(") != std::string::npos && call.size() >= 3 &&
         call.compare(call.size() - 3, 3, "= 0") == 0;
}

class Durable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  }
};

TEST_F(Durable, ASaveFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
  test_support::ProgramDir dir("0\r\n");
  const std::vector<std::string> calls = calls_of_run(dir, "xn+");
  ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
  EXPECT_TRUE(is_fsync(calls[0]));
  EXPECT_NE(calls[1].find("\"Plamen.cfg\""), std::string::npos);
  EXPECT_TRUE(is_fsync(calls[2]));
}

TEST_F(Durable, AnInstallFlushesEveryFileBeforeItsRenameAndPutsTheSetInPlaceAfter) {
  test_support::ProgramDir dir;
  fs::create_directories(dir / "C" / "DEKOMP");
  fs::copy_file(PLAMEN_RUN_DIR "/C/DEKOMP/Pkunzip.exe", dir / "C" / "DEKOMP" / "Pkunzip.exe");
  fs::copy_file(PLAMEN_RUN_DIR "/Attack.zip", dir / "Attack.zip");
  for (const char* round : {"the first install", "a re-install"}) {
    SCOPED_TRACE(round);
    const std::vector<std::string> calls = calls_of_run(dir, "xoQx");
    std::size_t files = 0;
    std::size_t in_place = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].find("renameat(") != std::string::npos) {
        ++files;
        EXPECT_TRUE(i > 0 && is_fsync(calls[i - 1])) << calls[i];
      }
      if (calls[i].find("renameat2(") != std::string::npos) in_place = i;
    }
    EXPECT_EQ(files, 3u) << "the sample archive's three files";
    ASSERT_LT(in_place, calls.size()) << ::testing::PrintToString(calls);
    EXPECT_TRUE(in_place + 1 < calls.size() && is_fsync(calls[in_place + 1]));
    EXPECT_TRUE(is_fsync(calls[in_place - 1])) << "the new folder is flushed before";
  }
}

}  // namespace
