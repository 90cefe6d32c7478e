// Fast-forward in the real window: the magazine started under Xvfb with Scroll Lock held by
// xdotool reaches the main menu long before the intro's 79 s, showing the very screen the
// headless runner draws there; released, the keys read afterwards lead on as ever (K, then any
// key, ends with exit code 0), so Scroll Lock never reached the program.

#include <gtest/gtest.h>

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

constexpr const char* kXdotool = "/usr/bin/xdotool";

int xdotool(const std::vector<std::string>& args) {
  return host::run_child_process(kXdotool, args);
}

// The runner's screen after the keys given.
std::optional<Picture> runner_screen(const fs::path& dir, const std::string& keys) {
  const fs::path png = dir / ("runner-" + std::to_string(keys.size()) + ".png");
  if (host::run_child_process(
          PLAMEN_RUN_DIR "/plamen-headless",
          {"--dir", dir.string(), "--keys", keys, "--screenshot", png.string()}) != 0) {
    return std::nullopt;
  }
  return read_picture(png);
}

// Presses PrintScreen in the window until its picture equals the one expected, or the limit
// passes; returns whether it came.
class WindowPictures {
 public:
  explicit WindowPictures(fs::path dir) : dir_(std::move(dir)) {}

  bool wait_for(const Picture& expected, std::chrono::seconds limit) {
    for (const auto t = Clock::now(); Clock::now() - t < limit;) {
      if (xdotool({"key", "Print"}) != 0) return false;
      char name[32];
      std::snprintf(name, sizeof name, "plamen-%03d.png", ++shots_);
      std::optional<Picture> shot;
      for (const auto s = Clock::now(); !shot && Clock::now() - s < std::chrono::seconds(5);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = read_picture(dir_ / name);
      }
      if (shot && *shot == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }

 private:
  fs::path dir_;
  int shots_ = 0;
};

TEST(FastForwardWindow, HoldingScrollLockBringsTheMainMenuSoonAndChangesNothingElse) {
  if (access(kXdotool, X_OK) != 0) GTEST_SKIP() << "no xdotool";
  sdl_test::TempCurrentDir dir;
  sdl_test::XvfbDisplay display(dir.path());
  if (display.name().empty()) GTEST_SKIP() << "Xvfb does not start";
  // Sound on: the intro's thirteen beeps and the menu's beep pass fast too.
  sdl_test::prepare_window_run(dir.path(), display, "1\r\n");
  const std::optional<Picture> menu = runner_screen(dir.path(), "");
  const std::optional<Picture> farewell = runner_screen(dir.path(), "k");
  ASSERT_TRUE(menu && farewell);

  host::ChildProcess plamen;
  ASSERT_TRUE(plamen.start(PLAMEN_RUN_DIR "/plamen", {}, {}));
  ASSERT_EQ(xdotool({"search", "--sync", "--name", "^Plamen 2 [(]"}), 0);
  const auto held = Clock::now();
  ASSERT_EQ(xdotool({"keydown", "Scroll_Lock"}), 0);
  WindowPictures window(dir.path());
  // Without fast-forward the menu comes after 79 s; the limit only keeps a failure short.
  const bool menu_came = window.wait_for(*menu, std::chrono::seconds(60));
  const double seconds = sdl_test::ms_since(held) / 1000.0;
  ASSERT_EQ(xdotool({"keyup", "Scroll_Lock"}), 0);
  ASSERT_TRUE(menu_came) << "the main menu did not come while Scroll Lock was held";
  std::cout << "With Scroll Lock held the main menu came after " << seconds
            << " s of real time (the intro takes 79 s)\n";

  ASSERT_EQ(xdotool({"key", "k"}), 0);
  EXPECT_TRUE(window.wait_for(*farewell, std::chrono::seconds(20)));
  ASSERT_EQ(xdotool({"key", "x"}), 0);
  // The farewell stays after the end, until a key.
  ASSERT_EQ(xdotool({"search", "--sync", "--name", "^Plamen 2: the magazine has ended$"}), 0);
  ASSERT_EQ(xdotool({"key", "space"}), 0);
  EXPECT_EQ(plamen.finish(), 0);
}

}  // namespace
