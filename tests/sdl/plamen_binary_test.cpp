// The plamen binary itself: without a display it ends with exit code 1, and on a desktop
// (Xvfb, skipped where it cannot start) an interrupt from the terminal, which SDL turns into
// the same quit as closing the window, ends it at once with exit code 255.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "host/process/child_process.h"
#include "tests/sdl/sdl_test_support.h"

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

TEST_F(PlamenBinaryTest, QuittingDuringTheIntroEndsTheMagazineAtOnceWith255) {
  host::ChildProcess xvfb;
  const std::string display_file = (dir_.path() / "display").string();
  if (access("/usr/bin/Xvfb", X_OK) != 0 ||
      !xvfb.start("/bin/sh", {"-c",
                              "exec /usr/bin/Xvfb -displayfd 3 -screen 0 1280x1024x24"
                              " -nolisten tcp 3>" +
                                  display_file + " 2>/dev/null"})) {
    GTEST_SKIP() << "no Xvfb";
  }
  std::string number;
  for (const auto t = Clock::now(); number.empty() && ms_since(t) < 10000;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream(display_file) >> number;
  }
  if (number.empty()) GTEST_SKIP() << "Xvfb did not come up";
  setenv("DISPLAY", (":" + number).c_str(), 1);

  host::ChildProcess plamen;
  ASSERT_TRUE(plamen.start(plamen_, {}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // into the intro's beeps
  const auto t = Clock::now();
  kill(plamen.pid(), SIGINT);
  EXPECT_EQ(plamen.finish(), 255);
  EXPECT_LT(ms_since(t), 200.0);
  kill(xvfb.pid(), SIGTERM);
  xvfb.finish();
}

}  // namespace
