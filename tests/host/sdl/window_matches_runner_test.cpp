// The real window against the headless runner: the magazine started under Xvfb, keys typed
// with xdotool, the program's own PrintScreen pictures, and each picture equal, pixel value for
// pixel value and colour for colour, to the runner's screen for the same keys. Every wait here
// waits for what it expects to see (a window, a picture), never for a time.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/process/child_process.h"
#include "tests/host/sdl/indexed_picture.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/host/sdl/xvfb_display.h"
#include "tests/support/thread_cpu.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using sdl_test::Picture;
using sdl_test::read_picture;
using test_support::thread_cpu_ms;

int xdotool(const std::vector<std::string>& args) {
  return host::run_child_process("/usr/bin/xdotool", args);
}

// Nanoseconds that every thread of the process has spent on a CPU.
double process_cpu_ms(pid_t pid) {
  double ns = 0;
  for (const fs::directory_entry& task :
       fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    double on_cpu = 0;
    std::ifstream(task.path() / "schedstat") >> on_cpu;
    ns += on_cpu;
  }
  return ns / 1e6;
}

// The magazine in its window on a private X server, in a folder of its own with sound off.
class WindowRun {
 public:
  WindowRun() {
    if (access("/usr/bin/xdotool", X_OK) != 0) {
      skip_ = "no xdotool";
      return;
    }
    display_ = std::make_unique<sdl_test::XvfbDisplay>(dir_.path());
    if (display_->name().empty()) {
      skip_ = "Xvfb does not start";
      return;
    }
    sdl_test::prepare_window_run(dir_.path(), *display_, "0\r\n");
  }
  // Why the run cannot be made here; empty when it can.
  const std::string& skip() const { return skip_; }

  // Starts the magazine and waits for its window.
  testing::AssertionResult start() {
    if (!plamen_.start(PLAMEN_RUN_DIR "/plamen", {}, {})) {
      return testing::AssertionFailure() << "plamen does not start";
    }
    if (xdotool({"search", "--sync", "--name", "^Plamen 2 [(]"}) != 0) {
      return testing::AssertionFailure() << "no window";
    }
    return testing::AssertionSuccess();
  }
  host::ChildProcess& plamen() { return plamen_; }

  // The runner's screen after the keys, or at the virtual time until_ms.
  Picture runner(const std::string& keys, std::optional<int> until_ms = std::nullopt) {
    const fs::path png = dir_.path() / ("runner-" + std::to_string(++runs_) + ".png");
    std::vector<std::string> args = {"--dir", dir_.path().string(), "--keys",
                                     keys,    "--screenshot",       png.string()};
    if (until_ms) args.insert(args.end(), {"--until", std::to_string(*until_ms)});
    EXPECT_EQ(host::run_child_process(PLAMEN_RUN_DIR "/plamen-headless", args), 0);
    return read_picture(png).value_or(Picture{});
  }

  // Takes PrintScreen pictures until one equals want; the difference of the last one when none
  // does within a generous time (the window draws the picture within a second or two).
  testing::AssertionResult shows(const Picture& want) {
    std::optional<Picture> last;
    for (const auto t = Clock::now(); Clock::now() - t < std::chrono::seconds(30);) {
      last = screenshot();
      if (last && *last == want) return testing::AssertionSuccess();
    }
    if (!last) return testing::AssertionFailure() << "no PrintScreen picture";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < last->pixels.size() && i < want.pixels.size(); ++i) {
      differing += last->pixels[i] != want.pixels[i];
    }
    return testing::AssertionFailure()
           << differing << " pixels differ" << (last->palette != want.palette ? ", palette" : "");
  }

 private:
  // The window's next PrintScreen picture, once the program has written it whole.
  std::optional<Picture> screenshot() {
    char name[32];
    std::snprintf(name, sizeof name, "plamen-%03d.png", ++shots_);
    if (xdotool({"key", "Print"}) != 0) return std::nullopt;
    for (const auto t = Clock::now(); Clock::now() - t < std::chrono::seconds(5);) {
      if (std::optional<Picture> p = read_picture(dir_.path() / name)) return p;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

  sdl_test::TempCurrentDir dir_;
  std::unique_ptr<sdl_test::XvfbDisplay> display_;
  std::string skip_;
  host::ChildProcess plamen_;
  int shots_ = 0;
  int runs_ = 0;
};

// The intro waits 65.5 s: the window sleeps meanwhile. It may use at most a quarter of the CPU
// that a wait polling every millisecond uses in the same seconds on this machine, measured
// beside it.
TEST(WindowMatchesRunner, TheIntrosWaitSleeps) {
  WindowRun run;
  if (!run.skip().empty()) GTEST_SKIP() << run.skip();
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.shows(run.runner("", 5000))) << "the intro's wait";
  const double window_before = process_cpu_ms(run.plamen().pid());
  const double polling_before = thread_cpu_ms();
  for (const auto t = Clock::now(); Clock::now() - t < std::chrono::seconds(3);) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double polling = thread_cpu_ms() - polling_before;
  const double window = process_cpu_ms(run.plamen().pid()) - window_before;
  std::cout << "CPU over 3 s of the intro's wait: " << window
            << " ms; polling every ms: " << polling << " ms\n";
  EXPECT_LT(window, polling / 4);
  kill(run.plamen().pid(), SIGTERM);
  EXPECT_EQ(run.plamen().finish(), 255);
}

// Keys for xdotool, and the same keys for the runner.
struct Key {
  const char* typed;
  const char* runner;
};

TEST(WindowMatchesRunner, EveryKeyLooksTheSameInTheWindowAndInTheRunner) {
  WindowRun run;
  if (!run.skip().empty()) GTEST_SKIP() << run.skip();
  ASSERT_TRUE(run.start());
  // The intro's wait fast-forwarded: Scroll Lock held until the main menu shows.
  ASSERT_EQ(xdotool({"keydown", "Scroll_Lock"}), 0);
  const testing::AssertionResult menu = run.shows(run.runner(""));
  ASSERT_EQ(xdotool({"keyup", "Scroll_Lock"}), 0);
  ASSERT_TRUE(menu) << "the main menu";

  const Key keys[] = {
      {"e", "e"},          // the reviews page
      {"0", "0"},          // back to the main menu
      {"o", "o"},          // the CD grid
      {"1", "1"},          // the first item's page
      {"asterisk", "*"},   // back to the main menu
      {"h", "h"},          // the hardware selector
      {"Down", "{down}"},  // its second item
      {"Down", "{down}"},  // its third item
      {"0", "0"},          // back to the main menu
      {"n", "n"},          // the settings dialog
      {"9", "9"},          // back to the main menu
      {"k", "k"},          // the farewell screen
  };
  std::string typed;
  for (const Key& key : keys) {
    typed += key.runner;
    ASSERT_EQ(xdotool({"key", key.typed}), 0);
    EXPECT_TRUE(run.shows(run.runner(typed))) << "after " << typed;
  }
  ASSERT_EQ(xdotool({"key", "x"}), 0);
  // The farewell stays after the end, until a key.
  ASSERT_EQ(xdotool({"search", "--sync", "--name", "^Plamen 2: the magazine has ended$"}), 0);
  ASSERT_EQ(xdotool({"key", "space"}), 0);
  EXPECT_EQ(run.plamen().finish(), 0);
}

}  // namespace
