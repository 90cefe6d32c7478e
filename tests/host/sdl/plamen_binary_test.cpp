// The plamen binary itself: without a display it ends with exit code 1, and on a desktop
// (Xvfb, skipped where it cannot start) an interrupt from the terminal or a request to end,
// which SDL turns into the same quit as closing the window, ends it at once with exit code 255.
// What the program leaves on the screen stays in the window after it has ended.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "host/process/child_process.h"
#include "tests/host/sdl/indexed_picture.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/host/sdl/xvfb_display.h"
#include "tests/support/teletype_check.h"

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

// The terminal's program too, which takes no arguments either.
TEST_F(PlamenBinaryTest, HelpPrintsTheUsageAndAnUnknownOptionIsNamed) {
  for (const std::string name : {"plamen", "plamen-terminal"}) {
    const struct {
      const char* arg;
      int status;
      std::string starts;
    } cases[] = {{"--help", 0, "usage: " + name + "\n"},
                 {"-h", 0, "usage: " + name + "\n"},
                 {"--bogus", 64, name + ": unknown option --bogus\nusage: " + name + "\n"}};
    for (const auto& c : cases) {
      host::ChildProcess plamen;
      plamen.send_output_to(dir_.path() / "out.txt");
      ASSERT_TRUE(plamen.start(PLAMEN_RUN_DIR "/" + name, {c.arg}, {}));
      EXPECT_EQ(plamen.finish(), c.status) << name << " " << c.arg;
      EXPECT_EQ(output_of(dir_.path() / "out.txt").rfind(c.starts, 0), 0u) << name << " " << c.arg;
    }
  }
}

TEST_F(PlamenBinaryTest, QuittingDuringTheIntroEndsTheMagazineAtOnceWith255) {
  sdl_test::XvfbDisplay display(dir_.path());
  if (display.name().empty()) GTEST_SKIP() << "Xvfb does not start";
  setenv("DISPLAY", display.name().c_str(), 1);

  if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "no xdotool";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    host::ChildProcess plamen;
    const auto started = Clock::now();
    ASSERT_TRUE(plamen.start(plamen_, {}, {}));
    // The window is there: the intro has begun.
    ASSERT_EQ(host::run_child_process("/usr/bin/xdotool",
                                      {"search", "--sync", "--name", "^Plamen 2 [(]"}),
              0);
    const double opening = ms_since(started);
    const auto t = Clock::now();
    kill(plamen.pid(), signal);
    EXPECT_EQ(plamen.finish(), 255);
    // At once: in less time than the window took to open on this machine just before, where
    // the intro would have gone on for more than a minute.
    EXPECT_LT(ms_since(t), opening) << "the window opened in " << opening << " ms";
  }
}

// A FIFO or a device in place of the settings file neither hangs the start nor spins: it is
// refused at once, with the report of a file that cannot be opened. The window opens for the
// report, which stays on the 80 x 25 text screen in the PC's 8 x 16 font until a key; the exit
// code is the program's.
TEST_F(PlamenBinaryTest, ASettingsFileThatIsNoPlainFileEndsTheStartAtOnce) {
  if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "no xdotool";
  sdl_test::XvfbDisplay display(dir_.path());
  if (display.name().empty()) GTEST_SKIP() << "Xvfb does not start";
  setenv("DISPLAY", display.name().c_str(), 1);
  const std::filesystem::path settings = dir_.path() / "Plamen.cfg";
  const std::string_view report = "Runtime error 005 at 0000:0091.";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    std::filesystem::remove(settings);
    std::filesystem::remove(dir_.path() / "plamen-001.png");
    if (fifo) {
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", settings);
    }
    host::ChildProcess plamen;
    ASSERT_TRUE(plamen.start(plamen_, {}, {}));
    const auto t = Clock::now();
    ASSERT_EQ(host::run_child_process("/usr/bin/timeout",
                                      {"10", "/usr/bin/xdotool", "search", "--sync", "--name",
                                       "^Plamen 2: the magazine has ended$"}),
              0)
        << "the start hangs";
    EXPECT_LT(ms_since(t), 5000.0);
    ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"key", "Print"}), 0);
    std::optional<sdl_test::Picture> shot;
    for (int i = 0; i < 50 && !shot; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      shot = sdl_test::read_picture(dir_.path() / "plamen-001.png");
    }
    ASSERT_TRUE(shot.has_value());
    // The first text row of the screen, which lies 40 pixels down the 480: each character of
    // the report in grey (colour 7) on black, cell by cell as the BIOS font has it.
    EXPECT_EQ(test_support::wrong_teletype_pixels(shot->pixels, report, 40), 0u);
    EXPECT_EQ(shot->palette[7 * 3], 0xAA);
    ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"key", "space"}), 0);
    EXPECT_EQ(plamen.finish(), 5);
  }
}

}  // namespace
