// Folders of drive C swapped for a link to a folder outside it, back and forth as fast as the
// machine can, while installs unpack and programs start: nothing is ever written or run
// outside, however the swaps fall. PLAMEN_RACE_ROUNDS sets how many rounds (40 by default).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "host/headless/headless_host.h"
#include "tests/cdcontents/child_run.h"
#include "tests/cdcontents/zip_fixture.h"
#include "tests/support/printed_text.h"
#include "tests/support/program_dir.h"

namespace {

namespace fs = std::filesystem;

int rounds() {
  const char* set = std::getenv("PLAMEN_RACE_ROUNDS");
  return set != nullptr ? std::atoi(set) : 40;
}

// Exchanges a folder with a link to another folder, over and over, until it is destroyed.
class Swapper {
 public:
  Swapper(fs::path folder, fs::path link) : folder_(std::move(folder)), link_(std::move(link)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        if (::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE) == 0) {
          ++swaps_;
        }
      }
    });
    // The race starts before the caller's first round: on a busy machine the thread may
    // otherwise not run at all before a short loop of rounds is over.
    while (swaps_ == 0) std::this_thread::yield();
  }
  ~Swapper() {
    stop_ = true;
    thread_.join();
    // The folder back under its own name.
    if (fs::is_symlink(fs::symlink_status(folder_))) {
      ::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE);
    }
  }
  int swaps() const { return swaps_; }

 private:
  fs::path folder_;
  fs::path link_;
  std::atomic<bool> stop_{false};
  std::atomic<int> swaps_{0};
  std::thread thread_;
};

class DriveSwapRace : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(outside_);
    fs::create_directories(work_ / "C");
  }
  // Everything below the outside folder.
  std::size_t outside_entries() const {
    return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(outside_),
                                                  fs::recursive_directory_iterator()));
  }

  test_support::ProgramDir dir_;
  fs::path work_ = dir_ / "work";
  fs::path outside_ = dir_ / "outside";
};

TEST_F(DriveSwapRace, AnInstallNeverWritesOutsideTheDrive) {
  fs::create_directories(work_ / "C" / "OBSAHCD");
  fs::create_directory_symlink(outside_, work_ / "C" / "ODKAZ");
  std::ofstream(work_ / "Attack.zip", std::ios::binary)
      << test_support::make_zip({{"ATTACK.TXT", "levels"}, {"MAPY/E1M1.TXT", "hall"}});
  int installed = 0;
  {
    const Swapper swapper(work_ / "C" / "OBSAHCD", work_ / "C" / "ODKAZ");
    for (int i = 0; i < rounds(); ++i) {
      const auto r = test_support::run_child_in(work_, test_support::kBuiltUnpacker,
                                                {"Attack.zip", "C:\\OBSAHCD\\ATTACK"});
      installed += r.exit_code == 0;
    }
    EXPECT_GT(swapper.swaps(), 0);
  }
  EXPECT_EQ(outside_entries(), 0u);
  RecordProperty("installed", installed);
}

TEST_F(DriveSwapRace, NoProgramOutsideTheDriveIsEverRun) {
  // Both programs note that they ran, in the folder they run in.
  const auto write_program = [](const fs::path& p, const char* mark) {
    std::ofstream(p) << "#!/bin/sh\necho x >> " << mark << "\n";
    fs::permissions(p, fs::perms::owner_all);
  };
  fs::create_directories(work_ / "C" / "DEKOMP");
  write_program(work_ / "C" / "DEKOMP" / "Pkunzip.exe", "ran-inside");
  write_program(outside_ / "Pkunzip.exe", "ran-outside");
  fs::create_directory_symlink(outside_, work_ / "C" / "ODKAZ");
  host::HeadlessHost machine({.folder = work_});
  test_support::PrintedText printed;
  // Once before the race: the program inside is one that runs. While the folder is swapped
  // nearly every start finds a link on its way and is refused.
  machine.run_program("C/DEKOMP/Pkunzip.exe", {}, printed);
  {
    const Swapper swapper(work_ / "C" / "DEKOMP", work_ / "C" / "ODKAZ");
    for (int i = 0; i < rounds(); ++i) machine.run_program("C/DEKOMP/Pkunzip.exe", {}, printed);
    EXPECT_GT(swapper.swaps(), 0);
  }
  EXPECT_FALSE(fs::exists(work_ / "ran-outside"));
  EXPECT_TRUE(fs::exists(work_ / "ran-inside"));
}

}  // namespace
