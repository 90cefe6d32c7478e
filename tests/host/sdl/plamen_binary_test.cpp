// The plamen binary itself: without a display it ends with exit code 1, and on a desktop
// (Xvfb, skipped where it cannot start) an interrupt from the terminal or a request to end,
// which SDL turns into the same quit as closing the window, ends it at once with exit code 255.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "host/process/child_process.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/host/sdl/xvfb_display.h"

namespace {

using sdl_test::ms_since;
using Clock = std::chrono::steady_clock;

class PlamenBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(PLAMEN_DRIVER_FILE, dir_.path() / "EGAVGA.BGI");
    std::ofstream(dir_.path() / "Plamen.cfg", std::ios::binary) << "1\r\n";
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("WAYLAND_DISPLAY");
  }

  sdl_test::TempCurrentDir dir_;
  const std::string plamen_ = PLAMEN_RUN_DIR "/plamen";
};

TEST_F(PlamenBinaryTest, WithoutADisplayTheMagazineEndsWithExitCode1) {
  unsetenv("DISPLAY");
  const auto t = Clock::now();
  EXPECT_EQ(host::run_child_process(plamen_, {}), 1);
  EXPECT_LT(ms_since(t), 5000.0);
}

// What the binary wrote to its standard output and error, kept in a file.
std::string output_of(const std::filesystem::path& log) {
  std::ifstream in(log, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An X display that no server serves: no socket of that number.
std::string unserved_display() {
  int n = 900;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
  return ":" + std::to_string(n);
}

TEST_F(PlamenBinaryTest, ADisplayThatDoesNotAnswerEndsWith1AndNothingOnTheTerminal) {
  setenv("DISPLAY", unserved_display().c_str(), 1);
  unsetenv("XDG_RUNTIME_DIR");
  // The sanitizer build's leak checker would add its count of suppressed leaks at the end.
  setenv("LSAN_OPTIONS", "print_suppressions=0", 1);
  host::ChildProcess plamen;
  plamen.send_output_to(dir_.path() / "out.txt");
  ASSERT_TRUE(plamen.start(plamen_, {}, {}));
  EXPECT_EQ(plamen.finish(), 1);
  EXPECT_EQ(output_of(dir_.path() / "out.txt"), "");
}

TEST_F(PlamenBinaryTest, HelpPrintsTheUsageAndAnUnknownOptionIsNamed) {
  const struct {
    const char* arg;
    int status;
    const char* starts;
  } cases[] = {{"--help", 0, "usage: plamen\n"},
               {"-h", 0, "usage: plamen\n"},
               {"--bogus", 64, "plamen: unknown option --bogus\nusage: plamen\n"}};
  for (const auto& c : cases) {
    host::ChildProcess plamen;
    plamen.send_output_to(dir_.path() / "out.txt");
    ASSERT_TRUE(plamen.start(plamen_, {c.arg}, {}));
    EXPECT_EQ(plamen.finish(), c.status) << c.arg;
    EXPECT_EQ(output_of(dir_.path() / "out.txt").rfind(c.starts, 0), 0u) << c.arg;
  }
}

TEST_F(PlamenBinaryTest, QuittingDuringTheIntroEndsTheMagazineAtOnceWith255) {
  sdl_test::XvfbDisplay display(dir_.path());
  if (display.name().empty()) GTEST_SKIP() << "Xvfb does not start";
  setenv("DISPLAY", display.name().c_str(), 1);

  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    host::ChildProcess plamen;
    ASSERT_TRUE(plamen.start(plamen_, {}, {}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // into the intro's beeps
    const auto t = Clock::now();
    kill(plamen.pid(), signal);
    EXPECT_EQ(plamen.finish(), 255);
    // 200 ms at the most on an unloaded machine (the window measurements show it); the bound
    // here leaves room for a loaded test machine and the sanitizer build.
    EXPECT_LT(ms_since(t), 1000.0);
  }
}

// A FIFO or a device in place of the settings file neither hangs the start nor spins: it is
// refused at once, before any window, with the report of a file that cannot be opened.
TEST_F(PlamenBinaryTest, ASettingsFileThatIsNoPlainFileEndsTheStartAtOnce) {
  sdl_test::XvfbDisplay display(dir_.path());
  if (display.name().empty()) GTEST_SKIP() << "Xvfb does not start";
  setenv("DISPLAY", display.name().c_str(), 1);
  const std::filesystem::path settings = dir_.path() / "Plamen.cfg";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    std::filesystem::remove(settings);
    if (fifo) {
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", settings);
    }
    std::mutex mutex;
    std::condition_variable ended_signal;
    bool ended = false;
    host::ChildProcess plamen;
    ASSERT_TRUE(plamen.start(plamen_, {}, {}, [&] {
      const std::lock_guard<std::mutex> lock(mutex);
      ended = true;
      ended_signal.notify_one();
    }));
    std::unique_lock<std::mutex> lock(mutex);
    const bool in_time =
        ended_signal.wait_for(lock, std::chrono::seconds(10), [&] { return ended; });
    lock.unlock();
    if (!in_time) {
      plamen.kill();
      FAIL() << "the start hangs";
    }
    EXPECT_EQ(plamen.finish(), 5);
  }
}

}  // namespace
