// The runner's limit on a started program: one that runs past it is killed and reaped, and
// the trace says so; nothing it started outlives it, whether it stayed in its process group,
// left it for a session of its own (setsid) or was orphaned by a double fork, in a cgroup of
// its own or, where none can be made, with the runner as the subreaper of its descendants.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>

#include "host/headless/headless_host.h"
#include "host/process/process_hold.h"
#include "tests/support/file_bytes.h"
#include "tests/support/printed_text.h"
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

// A program that starts three sleepers, one in its group, one in a session of its own and one
// orphaned by a double fork, writes their process ids and its own, then ends or sleeps.
void write_starter(const fs::path& script, const fs::path& pids, const char* end) {
  std::ofstream(script) << "#!/bin/sh\n"
                        << "sleep 600 & echo $! > '" << pids.string() << ".group'\n"
                        << "setsid sh -c 'echo $$ > \"" << pids.string()
                        << ".session\"; exec sleep 600' &\n"
                        << "sh -c 'sleep 600 & echo $! > \"" << pids.string() << ".orphan\"' &\n"
                        << "while [ ! -s '" << pids.string() << ".session' ] || [ ! -s '"
                        << pids.string() << ".orphan' ]; do sleep 0.01; done\n"
                        << "echo $$ > '" << pids.string() << ".child'\n"
                        << end << "\n";
  fs::permissions(script, fs::perms::owner_all);
}

// The process ids the starter wrote; none where it had not written them all.
std::vector<pid_t> pids_written(const fs::path& pids) {
  std::vector<pid_t> out;
  for (const char* kind : {".child", ".group", ".session", ".orphan"}) {
    const std::string bytes = test_support::file_bytes(pids.string() + kind);
    if (bytes.empty()) return {};
    out.push_back(std::stoi(bytes));
  }
  return out;
}

class ChildLimit : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { host::use_cgroups(GetParam()); }
  void TearDown() override { host::use_cgroups(true); }
};

TEST_P(ChildLimit, AProgramRunningPastTheLimitIsEndedWithEverythingItStarted) {
  test_support::ProgramDir dir;
  const fs::path script = dir / "starter.sh";
  const fs::path pids = dir / "pid";
  write_starter(script, pids, "exec sleep 600");

  // The limit leaves the starter time to start its sleepers on a loaded machine (it takes some
  // 50 ms on an idle one).
  constexpr int kLimitS = 5;
  host::HeadlessHost headless({.child_limit_s = kLimitS});
  test_support::PrintedText printed;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(headless.run_program(script.string(), {}, printed), -1);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_LT(took, std::chrono::seconds(kLimitS + 10));
  EXPECT_EQ(headless.trace_lines(),
            std::vector<std::string>{"0 killed " + std::to_string(kLimitS)});
  const std::vector<pid_t> all = pids_written(pids);
  ASSERT_EQ(all.size(), 4u) << "the starter had not started its sleepers when the limit ended it";
  EXPECT_EQ(::kill(all[0], 0), -1) << "the child is gone, reaped";
  EXPECT_EQ(errno, ESRCH);
  const char* kinds[] = {"child", "in its group", "in a session of its own", "orphaned"};
  for (std::size_t i = 1; i < all.size(); ++i) {
    EXPECT_TRUE(ended(all[i])) << "the sleeper " << kinds[i] << " is gone when the runner returns";
  }

  // One that ends in time gives its exit status and no such line, and what it left running
  // ends with it.
  write_starter(script, pids, "exit 3");
  EXPECT_EQ(headless.run_program(script.string(), {}, printed), 3);
  EXPECT_EQ(headless.trace_lines().size(), 1u);
  const std::vector<pid_t> left = pids_written(pids);
  ASSERT_EQ(left.size(), 4u) << "the starter ended before it wrote every process id";
  for (std::size_t i = 1; i < left.size(); ++i) {
    EXPECT_TRUE(ended(left[i])) << "the sleeper " << kinds[i] << " outlived a child that ended";
  }
}

INSTANTIATE_TEST_SUITE_P(Holds, ChildLimit, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "CgroupWhereOneCanBeMade" : "Subreaper";
                         });

}  // namespace
