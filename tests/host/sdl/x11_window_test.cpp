// The window on a real X server (Xvfb, skipped where it cannot start): keys typed with
// xdotool on a Czech layout reach the program as the BIOS delivers them, and a waiting
// window sleeps in the event queue instead of polling.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <optional>

#include "host/process/child_process.h"
#include "host/sdl/sdl_host.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/host/sdl/xvfb_display.h"
#include "tests/support/thread_cpu.h"

namespace {

using host::KeyStroke;
using sdl_test::ms_since;
using test_support::thread_cpu_ms;
using Clock = std::chrono::steady_clock;

std::optional<std::string> find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t pos = 0;
  while (pos <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', pos), dirs.size());
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(pos, end - pos)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    pos = end + 1;
  }
  return std::nullopt;
}

class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = std::make_unique<sdl_test::XvfbDisplay>(dir_.path(), "1920x1080x24");
    if (xvfb_->name().empty()) GTEST_SKIP() << "Xvfb does not start";
    display_ = xvfb_->name();
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  }

  void TearDown() override {
    host_.reset();
    xvfb_.reset();
  }

  void open_window() {
    host_ = std::make_unique<host::sdl::SdlHost>();
    host_->attach(frame_, input_);
    ASSERT_TRUE(host_->display_present());
    host_->sleep_until(host_->now_ms() + 200);
  }

  sdl_test::TempCurrentDir dir_;
  std::unique_ptr<sdl_test::XvfbDisplay> xvfb_;
  std::string display_;
  host::Framebuffer frame_;
  sdl_test::RecordingInput input_;
  std::unique_ptr<host::sdl::SdlHost> host_;
};

TEST_F(X11WindowTest, KeysTypedOnACzechLayoutReachTheProgramAsBiosKeystrokes) {
  const auto xdotool = find_program("xdotool");
  const auto setxkbmap = find_program("setxkbmap");
  if (!xdotool || !setxkbmap) GTEST_SKIP() << "no xdotool or setxkbmap";
  if (host::run_child_process(*setxkbmap, {"-display", display_, "cz"}) != 0) {
    GTEST_SKIP() << "no Czech layout";
  }
  open_window();
  host::ChildProcess typing;
  ASSERT_TRUE(typing.start(*xdotool,
                           {"search", "--sync", "--name", "^Plamen 2 [(]", "windowfocus", "--sync",
                            "key", "--delay", "20", "a", "shift+b", "Up", "F8", "alt+b", "ctrl+a",
                            "Return", "Print", "eacute", "ctrl+Pause"},
                           {}));
  const auto t = Clock::now();
  while (input_.breaks == 0 && ms_since(t) < 10000) host_->sleep_until(host_->now_ms() + 50);
  EXPECT_EQ(typing.finish(), 0);
  EXPECT_EQ(input_.keys, (std::vector<KeyStroke>{{0x61, 0},
                                                 {0x42, 0},
                                                 {0x00, 0x48},
                                                 {0x00, 0x42},
                                                 {0x00, 0x30},
                                                 {0x01, 0x1E},
                                                 {0x0D, 0x1C},
                                                 {0x82, 0}}));
  EXPECT_EQ(input_.breaks, 1);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "plamen-001.png"));
}

// What a wait costs that polls the event queue every millisecond, in the calling thread: the
// peer of a wait that sleeps, measured on this machine and build at the moment of the test.
double polling_cpu_ms(int ms) {
  const double cpu = thread_cpu_ms();
  SDL_Event event;
  for (const auto t = Clock::now(); ms_since(t) < ms;) {
    SDL_WaitEventTimeout(&event, 1);
  }
  return thread_cpu_ms() - cpu;
}

TEST_F(X11WindowTest, AWaitingWindowSleepsInsteadOfPolling) {
  open_window();
  // A long timed wait, then a wait for a key that another thread sends two seconds later:
  // each may use at most a fifth of what polling every millisecond uses in one second.
  double cpu = thread_cpu_ms();
  auto t = Clock::now();
  host_->sleep_until(host_->now_ms() + 2000);
  const double sleeping = thread_cpu_ms() - cpu;
  EXPECT_GE(ms_since(t), 1998.0);

  cpu = thread_cpu_ms();
  t = Clock::now();
  {
    sdl_test::LaterEvents later(2000, {sdl_test::key_down(SDL_SCANCODE_ESCAPE)});
    host_->wait_for_input();
  }
  const double waiting = thread_cpu_ms() - cpu;
  EXPECT_GE(ms_since(t), 1990.0);
  EXPECT_EQ(input_.keys, (std::vector<KeyStroke>{{0x1B, 0x01}}));
  const double polling = polling_cpu_ms(1000);
  std::printf("CPU over 2 s: %.3f ms asleep, %.3f ms waiting for a key; %.3f ms polling for 1 s\n",
              sleeping, waiting, polling);
  EXPECT_LE(sleeping, polling / 5);
  EXPECT_LE(waiting, polling / 5);
}

}  // namespace
