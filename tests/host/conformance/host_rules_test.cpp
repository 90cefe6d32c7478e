// One table of rules that every host keeps, run against each host that can run here: the
// headless host, the window under Xvfb and the terminal on a pseudo-terminal. (The web page
// keeps the same rules in its browser test, tests/host/web/page_test.js.) A host is driven as
// its reader would: keys typed into its window or terminal, the window closed, the speaker
// heard through SDL's disk audio driver, the picture read back from the window's pixels or
// the terminal's output.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/sdl/sdl_host.h"
#include "host/terminal/terminal_host.h"
#include "host/text_lines.h"
#include "tests/host/conformance/terminal_cells.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/host/sdl/xvfb_display.h"
#include "tests/support/tone_analysis.h"

namespace {

using Clock = std::chrono::steady_clock;
using sdl_test::ms_since;

// The PIT divisor of 440 Hz, which sounds 1193182 / 2711 Hz.
constexpr std::uint16_t kDivisor = 2711;
constexpr double kToneHz = 1193182.0 / kDivisor;

// The picture of the rules: a coloured block and a row of text.
host::Framebuffer rules_picture() {
  host::Framebuffer frame;
  frame.palette = host::kAdapterPalette;
  for (int y = 100; y < 200; ++y) {
    for (int x = 200; x < 400; ++x) frame.pixels[static_cast<std::size_t>(y * 640 + x)] = 14;
  }
  const std::string_view text = "Hlavni menu";
  for (std::size_t i = 0; i < text.size(); ++i) {
    frame.text[i] = {static_cast<std::uint8_t>(text[i]), 15, 0};
  }
  frame.graphics_mode = true;
  frame.version = 1;
  return frame;
}

// A host under the rules, with the means to act as its reader and to see and hear it.
class Subject {
 public:
  virtual ~Subject() = default;
  virtual host::Host& host() = 0;
  // Types a, b and cursor up.
  virtual void type_keys() = 0;
  // Types a key after ms of real time, from another thread.
  virtual void type_key_later(int ms) = 0;
  // Types the host's Break (Ctrl+Break; in a terminal Ctrl+C) after ms of the host's time.
  virtual void type_break_later(int ms) = 0;
  // Closes the window (or what stands for it) after ms of real time; false for a host that has
  // none.
  virtual bool close_later(int ms) = 0;
  // Whether the display shows the frame: the window every pixel of it, the terminal every cell
  // of its text; the first difference otherwise.
  virtual testing::AssertionResult shows(const host::Framebuffer& frame) = 0;
  // The samples that the speaker sounded so far.
  virtual std::vector<std::int16_t> heard() = 0;
  virtual bool has_display() const { return true; }
  // Whether the mouse pointer shows over the display, as the host says and as it really is.
  virtual bool pointer_shown() = 0;

 protected:
  std::vector<std::thread> later_;
  void later(int ms, std::function<void()> act) {
    later_.emplace_back([ms, act = std::move(act)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      act();
    });
  }
  void join() {
    for (std::thread& t : later_) t.join();
    later_.clear();
  }
};

class HeadlessSubject final : public Subject {
 public:
  explicit HeadlessSubject(const std::filesystem::path& folder)
      : host_({.record_audio = true, .folder = folder}) {}
  host::Host& host() override { return host_; }
  void type_keys() override { host_.queue_keys({{{'a', 0}}, {{'b', 0}}, {{0, 0x48}}}); }
  // Virtual time: the key is there when the host is asked for one.
  void type_key_later(int /*ms*/) override { host_.queue_keys({{{' ', 0}}}); }
  void type_break_later(int ms) override {
    host_.queue_timed_keys(
        {{host_.now_ms() + static_cast<std::uint64_t>(ms), {.ctrl_break = true}}});
  }
  bool close_later(int /*ms*/) override { return false; }
  // The runner's screenshot is the frame itself.
  testing::AssertionResult shows(const host::Framebuffer& frame) override {
    if (host_.frame() == &frame && host_.picture_after_end().pixels == frame.pixels) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the runner's picture is not the frame";
  }
  std::vector<std::int16_t> heard() override {
    host_.finish_audio();
    return host_.audio();
  }
  bool has_display() const override { return false; }
  bool pointer_shown() override { return host_.pointer_visible(); }

 private:
  host::HeadlessHost host_;
};

// The speaker of the window and of the terminal, heard through SDL's disk audio driver.
class DiskAudio {
 public:
  explicit DiskAudio(const std::filesystem::path& folder) : file_(folder / "speaker.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  std::vector<std::int16_t> samples() const { return sdl_test::read_samples(file_); }

 private:
  std::filesystem::path file_;
};

class WindowSubject final : public Subject {
 public:
  WindowSubject(const std::filesystem::path& folder, const sdl_test::XvfbDisplay& display)
      : audio_(folder) {
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    host_ = std::make_unique<host::sdl::SdlHost>();
  }
  ~WindowSubject() override { join(); }
  host::Host& host() override { return *host_; }
  void type_keys() override {
    sdl_test::push({sdl_test::text("a"), sdl_test::text("b"), sdl_test::key_down(SDL_SCANCODE_UP)});
  }
  void type_key_later(int ms) override {
    later(ms, [] { sdl_test::push({sdl_test::key_down(SDL_SCANCODE_SPACE)}); });
  }
  void type_break_later(int ms) override {
    later(ms, [] { sdl_test::push({sdl_test::key_down(SDL_SCANCODE_PAUSE, KMOD_LCTRL)}); });
  }
  bool close_later(int ms) override {
    later(ms, [] { sdl_test::push({sdl_test::quit()}); });
    return true;
  }
  // The window's own pixels, as its surface holds them after the last present.
  testing::AssertionResult shows(const host::Framebuffer& frame) override {
    SDL_Surface* s = SDL_GetWindowSurface(host_->window());
    if (s == nullptr || s->w != 640 || s->h != 480) {
      return testing::AssertionFailure() << "no window surface of 640 x 480";
    }
    for (int y = 0; y < 480; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < 640; ++x) {
        Uint32 p = 0;
        std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        host::Rgb c{};
        SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
        const std::uint8_t value = frame.pixels[static_cast<std::size_t>(y * 640 + x)];
        if (c != frame.palette[value]) {
          return testing::AssertionFailure()
                 << "the window's pixel (" << x << ", " << y << ") is not colour " << int{value};
        }
      }
    }
    return testing::AssertionSuccess();
  }
  std::vector<std::int16_t> heard() override { return audio_.samples(); }
  bool pointer_shown() override {
    const bool shown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    EXPECT_EQ(shown, host_->pointer_visible()) << "the host says otherwise than the window";
    return shown;
  }

 private:
  DiskAudio audio_;
  std::unique_ptr<host::sdl::SdlHost> host_;
};

class TerminalSubject final : public Subject {
 public:
  explicit TerminalSubject(const std::filesystem::path& folder) : audio_(folder) {
    // Colours as they are, so that the cells' colours can be compared with the palette.
    setenv("COLORTERM", "truecolor", 1);
    winsize size{.ws_row = kRows, .ws_col = kColumns};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    reader_ = std::thread([this] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        const std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
        arrived_.notify_all();
      }
    });
    host_ = std::make_unique<host::terminal::TerminalHost>(slave_, slave_);
  }
  ~TerminalSubject() override {
    join();
    host_.reset();
    // The reader ends when the terminal's last writer is gone; only then is its end closed.
    ::close(slave_);
    if (reader_.joinable()) reader_.join();
    ::close(master_);
  }
  host::Host& host() override { return *host_; }
  void type_keys() override { type("ab\x1b[A"); }
  void type_key_later(int ms) override {
    later(ms, [this] { type(" "); });
  }
  void type_break_later(int ms) override {
    later(ms, [this] { type("\x03"); });
  }
  // A terminal's window is closed by the signal that its end sends.
  bool close_later(int ms) override {
    later(ms, [] { std::raise(SIGHUP); });
    return true;
  }
  // The terminal's cells, as an emulator fed with everything the host wrote shows them: each
  // cell's character, its background, and the colour of the ones that are not blank. The host
  // writes from its own thread, and the reader gets it from the pseudo-terminal in its own time:
  // this waits until the cells agree, or a few seconds have passed without it.
  testing::AssertionResult shows(const host::Framebuffer& frame) override {
    std::unique_lock<std::mutex> lock(mutex_);
    std::string difference;
    const auto agree = [&] {
      cells_.feed(std::string_view(output_).substr(fed_));
      fed_ = output_.size();
      difference = first_difference(frame);
      return difference.empty();
    };
    if (arrived_.wait_for(lock, std::chrono::seconds(5), agree)) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << difference;
  }
  std::vector<std::int16_t> heard() override { return audio_.samples(); }
  // A terminal has no pointer of its own to show: the host's word for it.
  bool pointer_shown() override { return host_->pointer_visible(); }

 private:
  static constexpr int kRows = host::kTextRows;
  static constexpr int kColumns = host::kTextColumns;

  void type(std::string_view keys) const {
    [[maybe_unused]] const ssize_t n = ::write(master_, keys.data(), keys.size());
  }
  // The first cell that differs from the frame's text, or nothing.
  std::string first_difference(const host::Framebuffer& frame) const {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const host::TextCell want = frame.text[static_cast<std::size_t>(row * kColumns + column)];
        const test_support::TerminalCells::Cell got = cells_.at(row, column);
        const char32_t character = host::text_character(want.code);
        const bool blank = character == U' ';
        const bool same = (got.character == character || (blank && got.character == 0)) &&
                          got.background == frame.palette[0] &&
                          (blank || got.foreground == frame.palette[want.color & 0x0F]);
        if (!same) {
          return "the terminal's cell (row " + std::to_string(row) + ", column " +
                 std::to_string(column) + ") is not the frame's (code " +
                 std::to_string(want.code) + ", colour " + std::to_string(want.color & 0x0F) + ")";
        }
      }
    }
    return {};
  }
  DiskAudio audio_;
  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
  std::size_t fed_ = 0;  // of output_, what cells_ has taken
  test_support::TerminalCells cells_{kRows, kColumns};
  std::unique_ptr<host::terminal::TerminalHost> host_;
};

struct Context {
  Subject& subject;
  host::Framebuffer& frame;
  sdl_test::RecordingInput& input;
};

struct Rule {
  const char* name;
  void (*check)(Context&);
};

// The rules, each from a host freshly attached to the rules' picture.
const auto kRules = std::to_array<Rule>({
    {"FirstFrame",
     [](Context& c) {
       c.subject.host().sleep_until(c.subject.host().now_ms() + 50);
       EXPECT_TRUE(c.subject.shows(c.frame));
     }},
    {"PartialUpdates",
     [](Context& c) {
       // Changes drawn between presents, each shown before the next: after every one the
       // display shows the whole frame, not only what its last present sent.
       struct Mark {
         int x, y, width, height;  // pixels to paint
         int row, column;          // the text cell to write
         std::uint8_t colour;
         char letter = 'A';
       };
       struct Step {
         const char* what;
         std::vector<Mark> marks;
       };
       const Step steps[] = {
           {"one block", {{40, 300, 16, 4, 40, 5, 12}}},
           {"two rows of one band, the later further left",
            {{300, 100, 1, 1, 12, 37, 9}, {10, 103, 1, 1, 13, 1, 9}}},
           {"two rows of one band, the later further right",
            {{8, 200, 1, 1, 25, 2, 10}, {620, 204, 1, 1, 26, 77, 10}}},
           {"two bands far apart", {{600, 2, 8, 2, 0, 79, 13}, {0, 476, 8, 4, 59, 0, 13}}},
           {"a letter for another of the same colour", {{40, 300, 16, 4, 40, 5, 12, 'B'}}},
           {"the first block back as it was", {{40, 300, 16, 4, 40, 5, 0, ' '}}},
       };
       host::Host& h = c.subject.host();
       h.sleep_until(h.now_ms() + 50);
       ASSERT_TRUE(c.subject.shows(c.frame)) << "the first frame";
       for (const Step& step : steps) {
         for (const Mark& m : step.marks) {
           for (int y = m.y; y < m.y + m.height; ++y) {
             for (int x = m.x; x < m.x + m.width; ++x) {
               c.frame.pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)] = m.colour;
             }
           }
           c.frame.text[static_cast<std::size_t>(m.row * host::kTextColumns + m.column)] = {
               static_cast<std::uint8_t>(m.letter), m.colour, 0};
           // Marked as the kernel marks what it writes: the pixels' rows and the cell's.
           host::mark_rows_written(c.frame, m.y, m.y + m.height);
           host::mark_rows_written(c.frame, m.row * 8, m.row * 8 + 8);
         }
         h.sleep_until(h.now_ms() + 50);
         EXPECT_TRUE(c.subject.shows(c.frame)) << step.what;
       }
     }},
    {"KeysInOrder",
     [](Context& c) {
       c.subject.type_keys();
       for (const auto t = Clock::now(); c.input.keys.size() < 3 && ms_since(t) < 3000;) {
         c.subject.host().wait_for_input();
       }
       EXPECT_EQ(c.input.keys, (std::vector<host::KeyStroke>{{'a', 0}, {'b', 0}, {0, 0x48}}));
     }},
    {"AWait",
     [](Context& c) {
       host::Host& h = c.subject.host();
       // The first picture is shown first, so that what is measured is the wait alone.
       h.sleep_until(h.now_ms() + 1);
       const std::uint64_t from = h.now_ms();
       const auto t = Clock::now();
       h.sleep_until(from + 300);
       const double waited = ms_since(t);
       EXPECT_GE(h.now_ms(), from + 300);
       if (c.subject.has_display()) {
         // As long as a plain sleep of the same 300 ms in this thread, give or take what the
         // machine adds to either, and the one present at its start.
         const auto peer = Clock::now();
         std::this_thread::sleep_for(std::chrono::milliseconds(300));
         const double slept = ms_since(peer);
         EXPECT_GE(waited, 295.0);
         EXPECT_LT(waited, slept * 1.5) << "a plain sleep took " << slept << " ms";
       }
     }},
    {"ATone",
     [](Context& c) {
       host::Host& h = c.subject.host();
       h.set_speaker(kDivisor);
       h.sleep_until(h.now_ms() + 700);
       h.set_speaker(0);
       const std::vector<std::int16_t> samples = c.subject.heard();
       ASSERT_GE(samples.size(), 16384u);
       // A stretch from the middle of the tone.
       const std::span<const std::int16_t> middle(samples.data() + samples.size() / 2 - 8192, 8192);
       EXPECT_NEAR(test_support::analyse_square_tone(middle, 48000, kToneHz, 8000).fundamental_hz,
                   kToneHz, 1.0);
     }},
    {"TheEndOfTheProgram",
     [](Context& c) {
       // What the program left stays on the display until a key.
       c.subject.type_key_later(400);
       const auto t = Clock::now();
       c.subject.host().program_ended(0);
       if (c.subject.has_display()) {
         EXPECT_GE(ms_since(t), 350.0);
       }
       EXPECT_TRUE(c.subject.shows(c.frame));
     }},
    {"ABreakInAWait",
     [](Context& c) {
       // Break typed during a wait reaches the program in that wait, which still lasts its
       // whole time: the program ends at its next key read.
       host::Host& h = c.subject.host();
       c.subject.type_break_later(100);
       const std::uint64_t from = h.now_ms();
       const auto t = Clock::now();
       h.sleep_until(from + 400);
       EXPECT_EQ(c.input.breaks, 1);
       EXPECT_TRUE(c.input.keys.empty());
       EXPECT_GE(h.now_ms(), from + 400);
       if (c.subject.has_display()) {
         EXPECT_GE(ms_since(t), 395.0);
       }
       // The end that Break asked for is over before a key typed after it.
       constexpr int kKeyAfterMs = 3000;
       c.subject.type_key_later(kKeyAfterMs);
       const auto end = Clock::now();
       h.program_ended(255);
       EXPECT_LT(ms_since(end), kKeyAfterMs);
     }},
    {"TheWindowClosed",
     [](Context& c) {
       if (!c.subject.close_later(200)) GTEST_SKIP() << "a host without a window";
       const auto t = Clock::now();
       c.subject.host().sleep_until(c.subject.host().now_ms() + 10000);
       EXPECT_LT(ms_since(t), 3000.0);
       EXPECT_TRUE(c.input.closed);
       // Every wait after it returns at once.
       const auto after = Clock::now();
       c.subject.host().sleep_until(c.subject.host().now_ms() + 10000);
       EXPECT_LT(ms_since(after), 1000.0);
     }},
    {"ThePointer",
     [](Context& c) {
       host::Host& h = c.subject.host();
       h.sleep_until(h.now_ms() + 50);
       EXPECT_FALSE(c.subject.pointer_shown()) << "before the program shows it";
       h.show_pointer(true);
       h.sleep_until(h.now_ms() + 20);
       EXPECT_TRUE(c.subject.pointer_shown());
       h.show_pointer(false);
       h.sleep_until(h.now_ms() + 20);
       EXPECT_FALSE(c.subject.pointer_shown());
     }},
    {"Storage",
     [](Context& c) {
       host::Storage& files = c.subject.host().storage();
       const std::string_view bytes = "1\r\n";
       ASSERT_EQ(files.create("RULES.CFG"), 0);
       ASSERT_EQ(files.write(
                     std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
                 0);
       ASSERT_EQ(files.commit(), 0);
       ASSERT_EQ(files.open_read("rules.cfg"), 0);
       std::array<std::uint8_t, 16> got{};
       std::size_t n = 0;
       ASSERT_EQ(files.read(got, n), 0);
       EXPECT_EQ(std::string(got.begin(), got.begin() + static_cast<long>(n)), bytes);
       EXPECT_EQ(files.close_read(), 0);
     }},
});

enum class HostKind { kHeadless, kWindow, kTerminal };

class HostRules : public ::testing::TestWithParam<std::tuple<HostKind, std::size_t>> {};

TEST_P(HostRules, Holds) {
  const auto [kind, rule] = GetParam();
  sdl_test::TempCurrentDir dir;
  std::unique_ptr<sdl_test::XvfbDisplay> display;
  std::unique_ptr<Subject> subject;
  switch (kind) {
    case HostKind::kHeadless:
      subject = std::make_unique<HeadlessSubject>(dir.path());
      break;
    case HostKind::kWindow:
      display = std::make_unique<sdl_test::XvfbDisplay>(dir.path(), "800x600x24");
      if (display->name().empty()) GTEST_SKIP() << "Xvfb does not start";
      subject = std::make_unique<WindowSubject>(dir.path(), *display);
      ASSERT_TRUE(subject->host().display_present());
      break;
    case HostKind::kTerminal:
      subject = std::make_unique<TerminalSubject>(dir.path());
      ASSERT_TRUE(subject->host().display_present()) << "no pseudo-terminal";
      break;
  }
  host::Framebuffer frame = rules_picture();
  sdl_test::RecordingInput input;
  subject->host().attach(frame, input);
  Context context{*subject, frame, input};
  kRules[rule].check(context);
}

std::string name_of(const ::testing::TestParamInfo<HostRules::ParamType>& info) {
  constexpr std::array<const char*, 3> kHosts = {"Headless", "Window", "Terminal"};
  return std::string(kHosts[static_cast<std::size_t>(std::get<0>(info.param))]) + "_" +
         kRules[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryHost, HostRules,
                         ::testing::Combine(::testing::Values(HostKind::kHeadless,
                                                              HostKind::kWindow,
                                                              HostKind::kTerminal),
                                            ::testing::Range<std::size_t>(0, kRules.size())),
                         name_of);

}  // namespace
