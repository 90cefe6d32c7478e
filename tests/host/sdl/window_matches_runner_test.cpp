// The real window against the headless runner: the magazine started under Xvfb, keys typed
// with xdotool, the program's own PrintScreen pictures at each stop, and each picture equal,
// pixel value for pixel value and colour for colour, to the runner's screen for the same keys.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "host/process/child_process.h"
#include "tests/host/sdl/indexed_picture.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/host/sdl/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using sdl_test::Picture;
using sdl_test::read_picture;

// Keys for xdotool, and the same keys for the runner.
struct Stop {
  std::vector<std::string> typed;
  std::string runner_keys;  // all keys from the start up to this stop
  const char* what;
};

double cpu_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 13 && stat >> field; ++i) {
  }
  long utime = 0, stime = 0;
  stat >> utime >> stime;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(WindowMatchesRunner, EveryStopLooksTheSameInTheWindowAndInTheRunner) {
  if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "no xdotool";
  sdl_test::TempCurrentDir dir;
  sdl_test::XvfbDisplay display(dir.path());
  if (display.name().empty()) GTEST_SKIP() << "Xvfb does not start";
  sdl_test::prepare_window_run(dir.path(), display, "0\r\n");

  host::ChildProcess plamen;
  ASSERT_TRUE(plamen.start(PLAMEN_RUN_DIR "/plamen", {}, {}));
  ASSERT_EQ(
      host::run_child_process("/usr/bin/xdotool", {"search", "--sync", "--name", "^Plamen 2 [(]"}),
      0);
  // The intro's long wait: the window sleeps.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double cpu_before = cpu_seconds(plamen.pid());
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const double waiting_cpu = (cpu_seconds(plamen.pid()) - cpu_before) / 10.0;
  std::cout << "CPU while the intro waits: " << waiting_cpu * 100 << " % of a core\n";
  EXPECT_LT(waiting_cpu, 0.01);
  std::this_thread::sleep_for(std::chrono::milliseconds(65535 + 2500 - 12000));

  const std::vector<Stop> stops = {
      {{"e"}, "e", "the reviews page"},
      {{"0", "o", "1"}, "e0o1", "the CD grid with the first item's page"},
      {{"asterisk", "h", "Down", "Down"}, "e0o1*h{down}{down}", "the hardware selector, two down"},
      {{"0", "n"}, "e0o1*h{down}{down}0n", "the settings dialog"},
      {{"9", "k"}, "e0o1*h{down}{down}0n9k", "the farewell screen"},
  };
  int shot = 0;
  for (const Stop& stop : stops) {
    for (const std::string& key : stop.typed) {
      ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"key", key}), 0);
      // Each main-menu key is echoed for a second before its screen opens.
      std::this_thread::sleep_for(std::chrono::milliseconds(1400));
    }
    ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"key", "Print"}), 0);
    ++shot;
    char name[32];
    std::snprintf(name, sizeof name, "plamen-%03d.png", shot);
    std::optional<Picture> window;
    for (const auto t = Clock::now(); !window && Clock::now() - t < std::chrono::seconds(5);) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      window = read_picture(dir.path() / name);
    }
    ASSERT_TRUE(window.has_value()) << "no PrintScreen picture of " << stop.what;

    const fs::path runner_png = dir.path() / ("runner-" + std::to_string(shot) + ".png");
    ASSERT_EQ(host::run_child_process(PLAMEN_RUN_DIR "/plamen-headless",
                                      {"--dir", dir.path().string(), "--keys", stop.runner_keys,
                                       "--screenshot", runner_png.string()}),
              0);
    const std::optional<Picture> runner = read_picture(runner_png);
    ASSERT_TRUE(runner.has_value());
    EXPECT_EQ(window->palette, runner->palette) << stop.what;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < window->pixels.size() && i < runner->pixels.size(); ++i) {
      differing += window->pixels[i] != runner->pixels[i];
    }
    EXPECT_EQ(differing, 0u) << stop.what;
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 480);
  }
  ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"key", "x"}), 0);
  // The farewell stays after the end, until a key.
  ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"search", "--sync", "--name",
                                                         "^Plamen 2: the magazine has ended$"}),
            0);
  ASSERT_EQ(host::run_child_process("/usr/bin/xdotool", {"key", "space"}), 0);
  EXPECT_EQ(plamen.finish(), 0);
}

}  // namespace
