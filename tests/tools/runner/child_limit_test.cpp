// The runner's limit on a started program: one that runs past it is killed and reaped, and
// the trace says so.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "host/headless/headless_host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"

namespace {

namespace fs = std::filesystem;

// Whether the process is gone, or has ended and waits only for its parent to reap it.
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string fields;
  std::getline(stat, fields);
  return !stat || fields.substr(fields.rfind(')') + 2, 1) == "Z";
}

// The program and whatever it started: the whole process group ends at the limit.
TEST(ChildLimit, AProgramRunningPastTheLimitIsKilledAndReaped) {
  test_support::ProgramDir dir;
  const fs::path script = dir / "sleeper.sh";
  const fs::path pid_file = dir / "pid.txt";
  const fs::path grandchild_file = dir / "grandchild.txt";
  std::ofstream(script) << "#!/bin/sh\nsleep 600 &\necho $! > '" << grandchild_file.string()
                        << "'\necho $$ > '" << pid_file.string() << "'\nexec sleep 600\n";
  fs::permissions(script, fs::perms::owner_all);

  host::HeadlessHost headless({.child_limit_s = 1});
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(headless.run_program(script.string(), {}), -1);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_EQ(headless.trace_lines(), std::vector<std::string>{"0 killed 1"});
  const pid_t pid = std::stoi(test_support::file_bytes(pid_file));
  EXPECT_EQ(::kill(pid, 0), -1) << "the child is gone, reaped";
  EXPECT_EQ(errno, ESRCH);
  const pid_t grandchild = std::stoi(test_support::file_bytes(grandchild_file));
  for (int i = 0; i < 100 && !ended(grandchild); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ended(grandchild)) << "what the program started ends with it";

  // One that ends in time gives its exit status and no such line.
  std::ofstream(script) << "#!/bin/sh\nexit 3\n";
  EXPECT_EQ(headless.run_program(script.string(), {}), 3);
  EXPECT_EQ(headless.trace_lines().size(), 1u);
}

}  // namespace
