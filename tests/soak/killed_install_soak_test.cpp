// Installs killed with SIGKILL at random moments on each way an install falls back (hard links
// refused, so the earlier files are copied; the exchange of names refused, so the swap is two
// renames), the refusals injected by strace: once the next run has finished what a kill left,
// the target folder holds the earlier set or the new one, whole, and nothing of the unpacker's.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "tests/cdcontents/child_run.h"
#include "tests/cdcontents/zip_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"
#include "tools/unpacker/unpack.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kInstallsPerWay = 200;
constexpr int kFiles = 40;
using test_support::kStrace;

using FileSet = std::map<std::string, std::string>;

FileSet files_below(const fs::path& dir) {
  FileSet out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) {
      out[fs::relative(e.path(), dir).generic_string()] = test_support::file_bytes(e.path());
    }
  }
  return out;
}

bool has_own_names(const fs::path& target) {
  for (const fs::path& dir : {target.parent_path(), target}) {
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().filename().string().rfind(".pkunzip-", 0) == 0) return true;
    }
  }
  return false;
}

// The set of files of one install, and the archive that makes it.
FileSet set_of(const char* which) {
  FileSet set = {{"ULOZENO.SAV", "the reader's own"}};
  for (int i = 0; i < kFiles; ++i) {
    set["MAPY/E1M" + std::to_string(i) + ".TXT"] = std::string(which) + " " + std::to_string(i);
  }
  if (std::string(which) == "new") set["NOVY.TXT"] = "only in the new set";
  return set;
}

std::string archive_of(const FileSet& set) {
  std::vector<test_support::ZipEntry> entries;
  for (const auto& [name, bytes] : set) {
    if (name != "ULOZENO.SAV") entries.push_back({name, bytes});
  }
  return test_support::make_zip(entries);
}

// The unpacker that strace runs, once it runs the unpacker (strace first starts children of
// its own that try what the kernel can), or -1 when strace ended first.
pid_t tracee_of(pid_t strace) {
  const fs::path unpacker = fs::canonical(test_support::kBuiltUnpacker);
  for (;;) {
    std::ifstream children("/proc/" + std::to_string(strace) + "/task/" + std::to_string(strace) +
                           "/children");
    for (pid_t pid = 0; children >> pid;) {
      std::error_code ec;
      if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) == unpacker) return pid;
    }
    int status = 0;
    if (::waitpid(strace, &status, WNOHANG) == strace) return -1;
    std::this_thread::yield();
  }
}

class KilledInstalls : public ::testing::Test {
 protected:
  fs::path attack_dir() const { return work_ / "C" / "OBSAHCD" / "ATTACK"; }

  void lay_old_set() const {
    fs::remove_all(work_ / "C");
    for (const auto& [name, bytes] : old_set_) {
      fs::create_directories((attack_dir() / name).parent_path());
      std::ofstream(attack_dir() / name, std::ios::binary) << bytes;
    }
  }

  // Starts the new install under strace with the fault, and kills the unpacker after delay
  // (or lets it end when it is done sooner). Returns how long the run took.
  std::chrono::microseconds install_killed(const std::string& fault,
                                           std::chrono::microseconds delay) const {
    const std::string log = (dir_ / "strace.log").string();
    const std::string unpacker = test_support::kBuiltUnpacker.string();
    std::vector<std::string> words = test_support::strace_words(log, {fault});
    words.insert(words.begin(), kStrace);
    words.insert(words.end(), {unpacker, "Attack.zip", "C:\\OBSAHCD\\ATTACK"});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work_.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t strace = 0;
    const int spawned = posix_spawn(&strace, kStrace, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return {};
    const pid_t tracee = tracee_of(strace);
    if (tracee > 0) {
      // Until the moment, or the end of the run when that comes first.
      const int ended = static_cast<int>(::syscall(SYS_pidfd_open, strace, 0));
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          start + delay - std::chrono::steady_clock::now());
      pollfd p{ended, POLLIN, 0};
      const int r = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
      if (r == 0) std::this_thread::sleep_until(start + delay);  // what is left of a millisecond
      ::close(ended);
      ::kill(tracee, SIGKILL);
      int status = 0;
      while (::waitpid(strace, &status, 0) < 0 && errno == EINTR) {
      }
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
  }

  struct Tally {
    int old_sets = 0;
    int new_sets = 0;
    int mixed = 0;
    int leftovers = 0;
  };

  Tally soak(const std::string& fault, std::mt19937& random) const {
    lay_old_set();
    // How long a whole install takes here and now: the kills land anywhere in it, and some
    // past it.
    const auto whole = install_killed(fault, std::chrono::minutes(10));
    EXPECT_EQ(files_below(attack_dir()), new_set_) << "the install that is not killed";
    std::cout << "a whole install under strace takes " << whole.count() / 1000 << " ms here\n"
              << std::flush;
    Tally tally;
    std::uniform_int_distribution<long> moment(0, whole.count() * 3 / 2);
    for (int i = 0; i < kInstallsPerWay; ++i) {
      lay_old_set();
      const std::chrono::microseconds delay(moment(random));
      install_killed(fault, delay);
      // The next run, with a damaged archive, only finishes what the kill left.
      const auto next = test_support::run_child_in(work_, test_support::kBuiltUnpacker,
                                                   {"Damaged.zip", "C:\\OBSAHCD\\ATTACK"});
      EXPECT_EQ(next.exit_code, unpacker::kBadArchive) << next.err;
      const FileSet found = files_below(attack_dir());
      if (found == old_set_) {
        ++tally.old_sets;
      } else if (found == new_set_) {
        ++tally.new_sets;
      } else {
        ++tally.mixed;
        ADD_FAILURE() << "a mixed set of " << found.size() << " files after a kill at "
                      << delay.count() << " us";
      }
      if (has_own_names(attack_dir())) {
        ++tally.leftovers;
        ADD_FAILURE() << "names of the unpacker left after a kill at " << delay.count() << " us";
      }
    }
    return tally;
  }

  test_support::ProgramDir dir_;
  fs::path work_ = dir_ / "work";
  FileSet old_set_ = set_of("old");
  FileSet new_set_ = set_of("new");
};

TEST_F(KilledInstalls, LeaveTheEarlierSetOrTheNewOneOnEachWayOfFallingBack) {
  if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  fs::create_directories(work_);
  std::ofstream(work_ / "Attack.zip", std::ios::binary) << archive_of(new_set_);
  std::ofstream(work_ / "Damaged.zip", std::ios::binary) << "PK not really";
  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  const struct {
    const char* way;
    const char* fault;
  } ways[] = {
      {"hard links refused, files copied", "linkat:error=EPERM"},
      {"exchange refused, two renames", "renameat2:error=EINVAL"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    const Tally t = soak(w.fault, random);
    std::cout << w.way << ": " << kInstallsPerWay << " installs killed at random moments (seed "
              << seed << "): " << t.old_sets << " left the earlier set, " << t.new_sets
              << " the new one, " << t.mixed << " a mixed set, " << t.leftovers
              << " with leftovers\n";
    EXPECT_EQ(t.mixed, 0);
    EXPECT_EQ(t.leftovers, 0);
    EXPECT_GT(t.old_sets, 0) << "some kills came before the swap";
    EXPECT_GT(t.new_sets, 0) << "some came after it";
  }
}

}  // namespace
