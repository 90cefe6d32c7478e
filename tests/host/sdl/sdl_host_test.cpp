// The window host on SDL's off-screen video driver: waits that sleep to their deadline and end
// at once when the window closes, keys delivered in order, the window's own keys, the picture
// at a whole scale, presents only when something changed, and child processes.

#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <memory>

#include "screen/kernel/graphics.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/support/printed_text.h"

namespace {

using host::KeyStroke;
using host::sdl::SdlHost;
using sdl_test::key_down;
using sdl_test::key_up;
using sdl_test::LaterEvents;
using sdl_test::ms_since;
using sdl_test::text;
using Clock = std::chrono::steady_clock;

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    frame_.palette = screen::kDefaultPalette;
    start();
  }
  void TearDown() override { host_.reset(); }

  void start(unsigned child_limit_s = host::kDefaultChildLimitSeconds) {
    host_.reset();
    SdlHost::Options options;
    options.child_limit_s = child_limit_s;
    options.on_present = [this] {
      ++presents_;
      present_times_.push_back(Clock::now());
    };
    host_ = std::make_unique<SdlHost>(options);
    host_->attach(frame_, input_);
  }

  void open_window() { ASSERT_TRUE(host_->display_present()); }
  // An event of the host's window.
  SDL_Event window_event(SDL_WindowEventID what) const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.windowID = SDL_GetWindowID(host_->window());
    return e;
  }
  void sleep_ms(std::uint64_t ms) { host_->sleep_until(host_->now_ms() + ms); }
  void set_pixel(int x, int y, std::uint8_t value) {
    frame_.pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)] = value;
    host::mark_rows_written(frame_, y, y + 1);
  }

  // The colour the window shows at (x, y) of its pixels.
  host::Rgb window_pixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(host_->window());
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    host::Rgb c{};
    SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
    return c;
  }
  host::Rgb colour(int value) const { return frame_.palette[static_cast<std::size_t>(value)]; }

  host::Framebuffer frame_;
  sdl_test::RecordingInput input_;
  std::unique_ptr<SdlHost> host_;
  test_support::PrintedText printed_;
  int presents_ = 0;
  std::vector<Clock::time_point> present_times_;
};

TEST_F(SdlHostTest, SleepsUntilTheDeadline) {
  open_window();
  for (const std::uint64_t ms : {0, 1, 60}) {
    const auto t = Clock::now();
    sleep_ms(ms);
    const double waited = ms_since(t);
    // The clock counts whole milliseconds, so a wait may end up to one of them early; it lasts
    // as long as a plain sleep of the same time, and the one present it may make first.
    EXPECT_GE(waited, static_cast<double>(ms) - 2.0) << ms;
    EXPECT_LT(waited, sdl_test::plain_sleep_ms(static_cast<int>(ms)) + 25.0) << ms;
  }
  EXPECT_FALSE(input_.closed);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsALongWaitAtOnceAndEveryWaitAfterIt) {
  open_window();
  for (const SDL_Event& closing : {sdl_test::quit(), window_event(SDL_WINDOWEVENT_CLOSE)}) {
    start();
    open_window();
    input_.closed = false;
    const auto t = Clock::now();
    {
      LaterEvents later(100, {closing});
      host_->sleep_until(host_->now_ms() + 65000);
    }
    EXPECT_LT(ms_since(t), 300.0);
    EXPECT_TRUE(input_.closed);
    const auto after = Clock::now();
    sleep_ms(1000);
    host_->wait_for_input();
    EXPECT_EQ(host_->run_program("/bin/sleep", {"5"}, printed_), -1);
    EXPECT_LT(ms_since(after), 20.0);
  }
}

TEST_F(SdlHostTest, WhileScrollLockIsHeldWaitsPassTwentyTimesFasterAndTheProgramSeesNoKey) {
  open_window();
  // Released by its key, or by the window losing the keyboard.
  for (const SDL_Event& release :
       {key_up(SDL_SCANCODE_SCROLLLOCK), window_event(SDL_WINDOWEVENT_FOCUS_LOST)}) {
    sdl_test::push(
        {key_down(SDL_SCANCODE_SCROLLLOCK), key_down(SDL_SCANCODE_SCROLLLOCK, KMOD_NONE, true)});
    const std::uint64_t start = host_->now_ms();
    auto t = Clock::now();
    sleep_ms(2000);
    EXPECT_TRUE(host_->fast_forward());
    EXPECT_GE(host_->now_ms() - start, 2000u);
    EXPECT_GE(ms_since(t), 2000.0 / 20 - 2.0);
    EXPECT_LT(ms_since(t), 1000.0);

    // The release counts from the moment the host reads it: until then the clock runs fast,
    // each millisecond tick 20 of the program's, so the real-time wait is timed from there.
    sdl_test::push({release});
    sleep_ms(1);
    EXPECT_FALSE(host_->fast_forward());
    t = Clock::now();
    sleep_ms(100);
    EXPECT_GE(ms_since(t), 98.0);
  }
  EXPECT_TRUE(input_.keys.empty());
  EXPECT_EQ(input_.breaks, 0);
}

TEST_F(SdlHostTest, WaitingForInputReturnsWhenAKeyArrives) {
  open_window();
  const auto t = Clock::now();
  {
    LaterEvents later(80, {key_down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), key_down(SDL_SCANCODE_UP)});
    host_->wait_for_input();
  }
  EXPECT_GE(ms_since(t), 75.0);
  EXPECT_EQ(input_.keys, (std::vector<KeyStroke>{{0x00, 0x48}}));
}

TEST_F(SdlHostTest, KeysPressedDuringAWaitArriveInOrderAsTheBiosDeliversThem) {
  open_window();
  sdl_test::push({
      key_down(SDL_SCANCODE_A),
      text("a"),
      key_down(SDL_SCANCODE_UP),
      key_down(SDL_SCANCODE_LCTRL, KMOD_LCTRL),
      key_down(SDL_SCANCODE_A, KMOD_LCTRL),
      text("a"),
      key_up(SDL_SCANCODE_LCTRL),
      key_down(SDL_SCANCODE_0),
      text("é"),
      key_down(SDL_SCANCODE_F8),
      key_down(SDL_SCANCODE_LALT, KMOD_LALT),
      key_down(SDL_SCANCODE_B, KMOD_LALT),
      text("b"),
      key_up(SDL_SCANCODE_LALT),
      key_down(SDL_SCANCODE_4),
      text("€"),
      key_down(SDL_SCANCODE_PAUSE, KMOD_LCTRL),
  });
  sleep_ms(30);
  EXPECT_EQ(input_.keys,
            (std::vector<KeyStroke>{
                {0x61, 0}, {0x00, 0x48}, {0x01, 0x1E}, {0x82, 0}, {0x00, 0x42}, {0x00, 0x30}}));
  EXPECT_EQ(input_.breaks, 1);
}

// A name that is taken passes over to the next, also when it is a link that leads nowhere yet:
// no picture is written through it, wherever it points.
TEST_F(SdlHostTest, PrintScreenSavesNumberedPicturesAndNeverReachesTheProgram) {
  sdl_test::TempCurrentDir dir;
  start();  // in the folder, which the window's files are taken from
  open_window();
  std::ofstream(dir.path() / "plamen-001.png") << "taken";
  const std::filesystem::path outside = dir.path() / "elsewhere.png";
  std::filesystem::create_symlink(outside, dir.path() / "plamen-002.png");
  sdl_test::push({key_down(SDL_SCANCODE_PRINTSCREEN), key_down(SDL_SCANCODE_PRINTSCREEN, 0, true),
                  key_down(SDL_SCANCODE_PRINTSCREEN, KMOD_LALT)});
  sleep_ms(30);
  EXPECT_TRUE(input_.keys.empty());
  for (const char* name : {"plamen-003.png", "plamen-004.png"}) {
    std::ifstream in(dir.path() / name, std::ios::binary);
    std::vector<unsigned char> head(26);
    in.read(reinterpret_cast<char*>(head.data()), 26);
    ASSERT_TRUE(in) << name;
    EXPECT_EQ(head[1], 'P') << name;
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 640) << name;
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 480) << name;
    EXPECT_EQ(head[25], 3) << name << " is palette-indexed";
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "plamen-005.png"));
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(SdlHostTest, AltEnterTogglesFullscreenAndNeverReachesTheProgram) {
  open_window();
  for (const bool fullscreen : {true, false}) {
    sdl_test::push({key_down(SDL_SCANCODE_RETURN, KMOD_LALT)});
    sleep_ms(20);
    EXPECT_EQ((SDL_GetWindowFlags(host_->window()) & SDL_WINDOW_FULLSCREEN) != 0, fullscreen);
  }
  EXPECT_TRUE(input_.keys.empty());
}

TEST_F(SdlHostTest, ThePictureFillsTheWindowAtAWholeScaleWithBlackAround) {
  open_window();
  set_pixel(0, 0, 4);
  set_pixel(639, 479, 14);
  set_pixel(100, 50, 9);
  sleep_ms(1);
  int w = 0;
  int h = 0;
  SDL_GetWindowSizeInPixels(host_->window(), &w, &h);
  ASSERT_EQ(w, 640);  // the off-screen display is too small for scale 2
  EXPECT_EQ(window_pixel(0, 0), colour(4));
  EXPECT_EQ(window_pixel(639, 479), colour(14));
  EXPECT_EQ(window_pixel(100, 50), colour(9));
  EXPECT_EQ(window_pixel(101, 50), colour(0));

  // Scale 2 in 1400 x 1000: the picture starts at (60, 20).
  SDL_SetWindowSize(host_->window(), 1400, 1000);
  frame_.palette[0] = colour(1);  // a blue background, unlike the border
  ++frame_.version;
  sleep_ms(30);
  const struct {
    int x, y, value;
  } probes[] = {{60, 20, 4},   {61, 21, 4},     {62, 20, 0},     {260, 120, 9},
                {261, 121, 9}, {1338, 978, 14}, {1339, 979, 14}, {1337, 977, 0}};
  for (const auto& p : probes) {
    EXPECT_EQ(window_pixel(p.x, p.y), colour(p.value)) << p.x << "," << p.y;
  }
  for (const auto& [x, y] : {std::pair{59, 20}, {60, 19}, {1340, 979}, {1339, 980}, {0, 0}}) {
    EXPECT_EQ(window_pixel(x, y), (host::Rgb{0, 0, 0})) << x << "," << y;
  }
}

TEST_F(SdlHostTest, PresentsOnlyWhenThePictureOrTheWindowChanged) {
  open_window();
  sleep_ms(100);
  // The first wait shows the screen, and again once the new window is shown.
  ASSERT_GE(presents_, 1);
  const int shown = presents_;
  sleep_ms(20);
  EXPECT_EQ(presents_ - shown, 0) << "nothing changed";
  set_pixel(5, 5, 2);
  sleep_ms(20);
  EXPECT_EQ(presents_ - shown, 1) << "the picture changed";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(host_->window());
  sdl_test::push({exposed});
  sleep_ms(20);
  EXPECT_EQ(presents_ - shown, 2) << "the window was uncovered";

  // At most one present per display refresh: a change right after a present waits for the
  // next refresh, which comes before a longer wait ends.
  set_pixel(6, 6, 2);
  sleep_ms(1);
  set_pixel(7, 7, 2);
  sleep_ms(1);
  sleep_ms(40);
  ASSERT_EQ(presents_ - shown, 4);
  const auto gap = present_times_.back() - present_times_[present_times_.size() - 2];
  // A refresh is 16 ms; the presents themselves take part of it.
  const double gap_ms = std::chrono::duration<double, std::milli>(gap).count();
  EXPECT_GE(gap_ms, 10.0);

  // Waiting for a key shows what was drawn before it sleeps.
  set_pixel(8, 8, 2);
  LaterEvents later(50, {key_down(SDL_SCANCODE_ESCAPE)});
  host_->wait_for_input();
  EXPECT_EQ(presents_ - shown, 5);
}

// What the child prints is handed to the program, not to the terminal, and no log of it is
// written in the folder.
TEST_F(SdlHostTest, TheWindowWaitsForAChildAndKeepsTheKeysTypedMeanwhile) {
  sdl_test::TempCurrentDir dir;
  start();  // in the folder, which the window opens once
  open_window();
  const auto t = Clock::now();
  int status = 0;
  {
    LaterEvents later(30, {key_down(SDL_SCANCODE_ESCAPE)});
    status = host_->run_program(
        "/bin/sh", {"-c", "echo unpacked; echo refused >&2; sleep 0.2; exit 3"}, printed_);
  }
  EXPECT_EQ(status, 3);
  EXPECT_GE(ms_since(t), 190.0);
  EXPECT_EQ(input_.keys, (std::vector<KeyStroke>{{0x1B, 0x01}}));
  EXPECT_EQ(printed_.text, "unpacked\nrefused\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "something was written in the folder";
  EXPECT_EQ(host_->run_program("/no/such/program", {}, printed_), -1);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsAndReapsARunningChild) {
  sdl_test::TempCurrentDir dir;
  open_window();
  const auto t = Clock::now();
  int status = 0;
  {
    LaterEvents later(150, {sdl_test::quit()});
    status = host_->run_program("/bin/sleep", {"30"}, printed_);
  }
  EXPECT_EQ(status, -1);
  EXPECT_LT(ms_since(t), 350.0);
  EXPECT_TRUE(input_.closed);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
  EXPECT_EQ(errno, ECHILD);
}

// The window's limit on a started program is the other hosts': at it, the program and what it
// started in a session of its own are ended, with a window and without one.
TEST_F(SdlHostTest, TheWindowEndsAChildAtItsLimitWithWhatItStarted) {
  sdl_test::TempCurrentDir dir;
  for (const bool with_window : {true, false}) {
    SCOPED_TRACE(with_window ? "with a window" : "without one");
    start(1);
    if (with_window) open_window();
    const auto t = Clock::now();
    const int status = host_->run_program(
        "/bin/sh", {"-c", "setsid sleep 600 & echo $! > session.pid; exec sleep 600"}, printed_);
    EXPECT_EQ(status, -1);
    EXPECT_GE(ms_since(t), 1000.0);
    EXPECT_LT(ms_since(t), 10000.0);
    std::ifstream pid_file(dir.path() / "session.pid");
    pid_t in_session = 0;
    ASSERT_TRUE(pid_file >> in_session);
    std::ifstream stat("/proc/" + std::to_string(in_session) + "/stat");
    std::string fields;
    std::getline(stat, fields);
    EXPECT_TRUE(!stat || fields.substr(fields.rfind(')') + 2, 1) == "Z")
        << "the sleeper in a session of its own outlived the limit: " << fields;
  }
}

TEST_F(SdlHostTest, WithoutADisplayTheProgramRunsOnSilentlyWithItsTiming) {
  sdl_test::TempCurrentDir dir;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Nothing to show on: a driver that does not exist, or no driver asked for, where SDL falls
  // back to drawing into memory.
  for (const char* driver : {"no-such-driver", ""}) {
    if (*driver != 0) {
      setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    start();
    EXPECT_FALSE(host_->display_present()) << driver;
    EXPECT_FALSE(host_->display_present()) << driver;
    host_->set_speaker(1194);
    EXPECT_FALSE(host_->has_audio_device());
    const auto t = Clock::now();
    sleep_ms(100);
    const double waited = ms_since(t);
    EXPECT_GE(waited, 98.0);
    EXPECT_LT(waited, sdl_test::plain_sleep_ms(100) * 1.25);
    host_->set_speaker(0);
    EXPECT_EQ(host_->run_program("/bin/sh", {"-c", "exit 7"}, printed_), 7);
  }
}

TEST_F(SdlHostTest, ASoundDeviceSilentForASecondIsClosedAndReopenedForTheNextTone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  start();
  open_window();
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  host_->set_speaker(1194);
  ASSERT_TRUE(host_->has_audio_device());
  sleep_ms(1300);
  EXPECT_TRUE(host_->has_audio_device()) << "closed while sounding";
  host_->set_speaker(0);
  sleep_ms(600);
  EXPECT_TRUE(host_->has_audio_device()) << "closed before a second of silence";
  const auto t = Clock::now();
  sleep_ms(700);
  const double waited = ms_since(t);
  EXPECT_LT(waited, sdl_test::plain_sleep_ms(700) * 1.2) << "closing lengthened the wait";
  EXPECT_FALSE(host_->has_audio_device());
  EXPECT_EQ(threads(), 1);
  host_->set_speaker(1194);
  EXPECT_TRUE(host_->has_audio_device());

  // Waiting for a key closes it too, a second after the tone ended.
  host_->set_speaker(0);
  {
    LaterEvents later(1400, {key_down(SDL_SCANCODE_ESCAPE)});
    host_->wait_for_input();
  }
  EXPECT_FALSE(host_->has_audio_device());
}

TEST_F(SdlHostTest, AnAudioDriverWithoutADeviceLeavesNoThreadBehindOnceTheProgramWaits) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  start();
  open_window();
  host_->set_speaker(1194);
  if (host_->has_audio_device()) GTEST_SKIP() << "this machine has a sound card";
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  const auto t = Clock::now();
  sleep_ms(300);
  const double waited = ms_since(t);
  EXPECT_GE(waited, 298.0);
  EXPECT_LT(waited, sdl_test::plain_sleep_ms(300) * 1.5) << "ending the driver lengthened the wait";
  EXPECT_EQ(threads(), 1);
}

}  // namespace
