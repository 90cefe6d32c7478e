// The title animation: its order of drawing, its tones and waits in virtual time, the finished
// title screen, and the keys typed while it runs.

#include "app/intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "host/headless/headless_host.h"
#include "screen/dos/console.h"
#include "screen/dos/machine.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/app/text_pixels.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/program_dir.h"

namespace {

using home_test::check_text;
using home_test::DrawnText;
using home_test::pixel_of;
using test_support::ProgramDir;
using test_support::run_program_in;

// The intro's events as stated, with or without its tones.
std::vector<std::string> stated_intro_events(bool sound) {
  // These strings are compared word for word with the trace after its times are cut off, so spaces
  // and quotes count. The subtitle comes before the zoom, with no size event ahead of it.
  std::vector<std::string> e = {
      "color 2", "text 120 220 \"Elektronicky casopis jako priloha casopisu Trend\""};
  // Each size draws the white copy first and the yellow one over it, 2 px further left and 5 px
  // higher. Nothing is cleared between sizes.
  for (int n = 1; n <= 13; ++n) {
    e.insert(e.end(), {"size " + std::to_string(n), "bk 1", "color 15", "text 15 105 \"PLAMEN\"",
                       "color 14", "text 13 100 \"PLAMEN\""});
    // The wait belongs to the tone, so a silent zoom takes no virtual time, while with sound it
    // takes 13 * 999 = 12,987 ms.
    if (sound) e.insert(e.end(), {"tone 999", "wait 999", "silence"});
  }
  // Size 13 is still set here, so the red copy covers the last yellow one exactly. The two lines
  // in colour 10 share one size and one colour event. The long wait comes with or without sound.
  e.insert(e.end(),
           {"color 4", "text 13 100 \"PLAMEN\"", "size 3", "color 6", "text 230 250 \"2.cislo\"",
            "size 2", "color 10", "text 10 300 \"Recenze,Bublinky,CD,Redakce,Budoucnost.\"",
            "text 236 330 \"A dalsi...\"", "size 1", "color 140",
            "text 253 380 \"Prosim cekejte!\"", "wait 65535"});
  // The closing tone follows the long wait and brings the total with sound to 12,987 + 65,535 +
  // 500 = 79,022 ms.
  if (sound) e.insert(e.end(), {"tone 500", "wait 500", "silence"});
  return e;
}

struct TimedEvent {
  std::uint64_t ms;
  std::string event;
};

// Cuts each trace line at its first space only, so "999 tone 999" gives 999 and "tone 999", and
// the spaces inside the event survive. A line has to begin with its time, or stoull throws.
std::vector<TimedEvent> timed(const runner::RunResult& r) {
  std::vector<TimedEvent> out;
  for (const std::string& line : r.trace) {
    const std::size_t space = line.find(' ');
    out.push_back({std::stoull(line.substr(0, space)), line.substr(space + 1)});
  }
  return out;
}

struct IntroTiming {
  const char* settings;
  bool sound;
  std::uint64_t menu_drawn_ms;  // the intro's end: the main menu enters graphics mode
  std::uint64_t first_read_ms;
};

TEST(Intro, RunsInItsOrderWithItsTonesAndEndsOnTime) {
  // Only the setting 1 sounds; 2 behaves like 0. With sound the first read comes 300 ms after the
  // menu is entered, because the menu beeps before it reads; in silence both fall on 65,535.
  const IntroTiming cases[] = {
      {"1\r\n", true, 13 * 999 + 65535 + 500, 13 * 999 + 65535 + 500 + 300},
      {"0\r\n", false, 65535, 65535},
      {"2\r\n", false, 65535, 65535},
  };
  for (const IntroTiming& c : cases) {
    ProgramDir dir(c.settings);
    const runner::RunResult r = run_program_in(dir, "x");
    const std::vector<TimedEvent> ev = timed(r);
    // Start-up enters graphics mode, the intro follows; the main menu enters it again.
    std::vector<std::size_t> graphs;
    for (std::size_t i = 0; i < ev.size(); ++i) {
      if (ev[i].event == "graph 0") graphs.push_back(i);
    }
    // The next lines index graphs[0] and graphs[1], so the test has to stop here if either is
    // absent.
    ASSERT_GE(graphs.size(), 2u) << c.settings;
    std::vector<std::string> intro;
    // Both graph events are left out, as is whatever start-up traced before the first one.
    for (std::size_t i = graphs[0] + 1; i < graphs[1]; ++i) intro.push_back(ev[i].event);
    EXPECT_EQ(intro, stated_intro_events(c.sound)) << c.settings;
    EXPECT_EQ(ev[graphs[1]].ms, c.menu_drawn_ms) << c.settings;

    std::size_t first_key = 0;
    while (first_key < ev.size() && ev[first_key].event.rfind("key ", 0) != 0) ++first_key;
    ASSERT_LT(first_key, ev.size()) << c.settings;
    // Positions are compared, not times: in silence the menu and the first read share the same
    // millisecond.
    EXPECT_GT(first_key, graphs[1]) << "no key is read before the menu";
    EXPECT_EQ(ev[first_key].event, "key 78");
    EXPECT_EQ(ev[first_key].ms, c.first_read_ms) << c.settings;
    if (c.sound) {
      // The zoom's beeps start one after another, 999 ms apart, from the very start.
      std::uint64_t expected_ms = 0;
      // The thirteenth beep starts at 12 * 999 = 11,988, and the sum then ends at 12,987, which
      // also proves that there were exactly thirteen. The closing tone and the menu's beep have
      // other pitches and are skipped.
      for (const TimedEvent& e : ev) {
        if (e.event != "tone 999") continue;
        EXPECT_EQ(e.ms, expected_ms);
        expected_ms += 999;
      }
      EXPECT_EQ(expected_ms, 13u * 999);
    }
  }
}

// The intro drawn on the screen that start-up leaves, stopped during its long wait.
class IntroScreen : public ::testing::Test {
 protected:
  // One run serves all the tests of this suite, which only read its frame. Without sound the long
  // wait starts at 0 ms, so a stop at 30,000 falls inside it, with the title finished and the menu
  // not yet drawn.
  static void SetUpTestSuite() {
    ProgramDir dir("0\r\n");
    runner::RunOptions options;
    options.until_ms = 30000;
    result_ = new runner::RunResult(run_program_in(dir, "", options));
  }
  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
  }
  static const host::Framebuffer& frame() { return result_->frame; }
  // Static because the framework builds a new fixture object for each test; the references from
  // frame() hold until the suite is torn down.
  static runner::RunResult* result_;
};
runner::RunResult* IntroScreen::result_ = nullptr;

TEST_F(IntroScreen, IsStillWaitingWithTheBlueBackground) {
  EXPECT_EQ(result_->stop, runner::RunResult::Stop::kUntil);
  // The background is changed through palette entry 0, so background pixels keep the value 0,
  // which the tests below compare with.
  EXPECT_EQ(frame().palette[0], screen::kDefaultPalette[1]);
}

TEST_F(IntroScreen, TheLinesStandAtTheirPlacesInTheirColours) {
  struct Line {
    DrawnText text;
    int color;
  };
  const Line lines[] = {
      {{120, 220, 1, "Elektronicky casopis jako priloha casopisu Trend"}, 2},
      {{13, 100, 13, "PLAMEN"}, 4},
      {{230, 250, 3, "2.cislo"}, 6},
      {{10, 300, 2, "Recenze,Bublinky,CD,Redakce,Budoucnost."}, 10},
      {{236, 330, 2, "A dalsi..."}, 10},
      {{253, 380, 1, "Prosim cekejte!"}, 12},  // colour 140 keeps its low four bits
  };
  for (const Line& l : lines) {
    const auto c = check_text(frame(), l.text, l.color);
    // A text that sets no pixel would have nothing wrong either, so the count of set pixels is
    // checked too.
    EXPECT_GT(c.set, 0);
    EXPECT_EQ(c.wrong, 0) << "text at " << l.text.x << "," << l.text.y;
  }
}

// At size 13 a cell is 104 px high: the red copy covers rows 100 to 203 and the white one 105 to
// 208. Hence the limits below, and the scan ends before the line at 220.
TEST_F(IntroScreen, TheZoomPilesUpFromOneCornerAndStopsAboveTheFirstLine) {
  const DrawnText red{13, 100, 13, "PLAMEN"};
  const DrawnText white{15, 105, 13, "PLAMEN"};
  int white_seen = 0, yellow_seen = 0;
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      const int p = pixel_of(frame(), x, y);
      if (sets_pixel(red, x, y)) continue;  // checked with the other lines
      // Red was painted last, so its pixels are passed over first. The white copy of size 13 lies
      // over all the smaller steps, so what red leaves of it must be white.
      if (sets_pixel(white, x, y)) {
        EXPECT_EQ(p, 15) << x << "," << y;
        ++white_seen;
      } else if (y < 100 || x < 13 || y > 208) {
        EXPECT_EQ(p, 0) << "outside every step's cells: " << x << "," << y;
      } else {
        // Smaller steps show where the largest pair leaves them uncovered.
        EXPECT_TRUE(p == 0 || p == 14 || p == 15) << x << "," << y << " is " << p;
        // Red hides the yellow copy of size 13, so yellow seen here was left by a smaller size.
        yellow_seen += p == 14;
      }
    }
  }
  EXPECT_GT(white_seen, 0) << "the white copy shows 2 px right and 5 px lower";
  EXPECT_GT(yellow_seen, 0) << "nothing is erased between the steps";
}

class IntroKeys : public test_support::MachineTest {
 protected:
  // Counts keys taken by the program, not keys pressed: a key that still waits in the buffer
  // leaves no "key " event.
  std::size_t count_reads() const {
    std::size_t n = 0;
    for (const std::string& e : trace_events()) n += e.rfind("key ", 0) == 0;
    return n;
  }
};

TEST_F(IntroKeys, AKeyTypedDuringTheIntroWaitsForTheMenu) {
  screen::globals().sound_flag = 0;
  screen::reset_screen();
  host_->press_now({'k', 0x25});
  app::run_intro();
  EXPECT_EQ(count_reads(), 0u);
  EXPECT_EQ(screen::keys_waiting(), 1u);
  EXPECT_EQ(host_->now_ms(), 65535u);
  // Queued only after the check above, so that the single waiting key can only be the k.
  host_->queue_keys({{{'x', 0}}});  // the farewell's last key
  EXPECT_EQ(exit_code_of([] { app::run_main_menu(); }), 0);
  const auto events = trace_events();
  const auto k = std::find(events.begin(), events.end(), "key 6b");
  ASSERT_NE(k, events.end());
  EXPECT_EQ(*(k - 1), "text 608 462 \"█\"") << "read after the menu is drawn";
  // With sound off there is no beep before the read, so only the echo adds time: 66,535 ms in all.
  EXPECT_EQ(host_->now_ms(), 65535u + 1000) << "read at once, then the echo's second";
}

TEST_F(IntroKeys, CtrlBreakDuringTheIntroEndsTheProgramAtTheMenusFirstRead) {
  screen::globals().sound_flag = 1;
  screen::reset_screen();
  screen::machine().keyboard.break_pressed();
  app::run_intro();
  // The break does not shorten the intro: it runs its full 79,022 ms with sound.
  EXPECT_EQ(host_->now_ms(), 79022u);
  EXPECT_EQ(exit_code_of([] { app::run_main_menu(); }), 255);
  const auto events = trace_events();
  ASSERT_GE(events.size(), 4u);
  // The menu still beeps and clears its indicator; the halt then stands where the "key " event
  // would have been.
  const std::vector<std::string> tail(events.end() - 4, events.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"silence", "color 7", "text 608 462 \"█\"", "halt 255"}));
  EXPECT_EQ(count_reads(), 0u);
}

}  // namespace
