// The main menu's key loop in virtual time: the beep before each read, the one-second echo,
// keys outside the table, and the whole menu drawn again when a screen ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/main_menu_screen.h"
#include "screen/dos/machine.h"
#include "screen/toolkit/globals.h"
#include "tests/app/text_pixels.h"
#include "tests/support/machine_fixture.h"

namespace {

struct TimedEvent {
  std::uint64_t ms;
  std::string event;
};

class MenuLoop : public test_support::MachineTest {
 protected:
  // Runs the menu with the keys until it waits for one more.
  void run_menu(std::int16_t sound, const std::vector<host::ScriptedKey>& keys,
                host::HeadlessHost::Options options = {}) {
    start(options);
    screen::globals().sound_flag = sound;
    host_->queue_keys(keys);
    try {
      app::run_main_menu();
    } catch (const host::RunStopped&) {
    }
  }
  std::vector<TimedEvent> timed_events() const {
    std::vector<TimedEvent> out;
    for (const std::string& line : host_->trace_lines()) {
      const std::size_t space = line.find(' ');
      out.push_back({std::stoull(line.substr(0, space)), line.substr(space + 1)});
    }
    return out;
  }
  // The events of drawing the menu once, on a machine of its own.
  std::vector<std::string> menu_drawing() {
    start({});
    app::draw_main_menu();
    return trace_events();
  }
  // Every pixel outside the indicator's middle cell.
  static bool same_outside_indicator(const host::Framebuffer& a, const host::Framebuffer& b) {
    for (int y = 0; y < host::kScreenHeight; ++y) {
      for (int x = 0; x < host::kScreenWidth; ++x) {
        if (x >= 608 && x < 616 && y >= 462 && y < 470) continue;
        if (home_test::pixel_of(a, x, y) != home_test::pixel_of(b, x, y)) return false;
      }
    }
    return true;
  }
};

struct LoopTiming {
  std::int16_t sound;
  std::uint64_t beep_ms;
};

TEST_F(MenuLoop, KeysOutsideTheTableAreEchoedForASecondAndTheNextReadFollowsTheBeep) {
  for (const LoopTiming c : {LoopTiming{1, 300}, LoopTiming{0, 0}, LoopTiming{2, 0}}) {
    const std::vector<std::string> drawn = menu_drawing();
    const host::Framebuffer menu = *host_->frame();
    run_menu(c.sound, {{{'x', 0}}, {{'y', 0}}, {{'#', 0}}});
    const auto ev = timed_events();
    std::vector<std::size_t> reads;
    for (std::size_t i = 0; i < ev.size(); ++i) {
      if (ev[i].event.rfind("key ", 0) == 0) reads.push_back(i);
    }
    ASSERT_EQ(reads.size(), 3u);
    // Drawn once, the pointer shown once, then only the key loop.
    ASSERT_GE(ev.size(), drawn.size() + 2);
    for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(ev[i].event, drawn[i]) << i;
    EXPECT_EQ(ev[drawn.size()].event, "mouse 1");
    EXPECT_EQ(ev[drawn.size() + 1].event, "mouse 3");
    for (std::size_t i = drawn.size() + 2; i < ev.size(); ++i) {
      EXPECT_NE(ev[i].event.rfind("graph", 0), 0u);
      EXPECT_NE(ev[i].event.rfind("mouse", 0), 0u);
    }
    for (std::size_t k = 0; k < reads.size(); ++k) {
      const std::size_t r = reads[k];
      const std::uint64_t t = c.beep_ms + k * (1000 + c.beep_ms);
      EXPECT_EQ(ev[r].ms, t) << "read " << k << " with sound " << c.sound;
      EXPECT_EQ(ev[r - 1].event, "text 608 462 \"█\"");
      EXPECT_EQ(ev[r - 2].event, "color 7");
      if (c.beep_ms > 0) {
        ASSERT_GE(r, 5u);
        EXPECT_EQ(ev[r - 5].event, "tone 300");
        EXPECT_EQ(ev[r - 5].ms, t - 300);
        EXPECT_EQ(ev[r - 3].event, "silence");
      } else {
        EXPECT_NE(ev[r - 3].event, "silence");
      }
      EXPECT_EQ(ev[r + 1].event, "color 4");
      EXPECT_EQ(ev[r + 2].ms, t) << "the echo";
      EXPECT_EQ(ev[r + 3].event, "wait 1000");
    }
    // The echo's second and the beep later, the indicator is cleared for the next key.
    EXPECT_EQ(host_->now_ms(), 3 * (1000 + c.beep_ms) + c.beep_ms);
    EXPECT_EQ(ev.back().event, "text 608 462 \"█\"");
    EXPECT_TRUE(same_outside_indicator(*host_->frame(), menu)) << "the rest is unchanged";
  }
}

TEST_F(MenuLoop, TheKeyShowsInRedInTheIndicatorDuringItsSecond) {
  struct Echo {
    host::KeyStroke key;
    screen::ScreenText glyph;  // empty: nothing visible
  };
  const Echo cases[] = {{{'x', 0}, "x"}, {{'K', 0}, "K"}, {{0xA0, 0}, "á"}, {{0, 0x48}, ""}};
  for (const Echo& c : cases) {
    run_menu(0, {{c.key}}, {.until_ms = 500});
    const host::Framebuffer& f = *host_->frame();
    int red = 0;
    for (int y = 462; y < 470; ++y) {
      for (int x = 608; x < 616; ++x) {
        const int p = home_test::pixel_of(f, x, y);
        red += p == 4;
        const bool glyph = !c.glyph.empty() && home_test::sets_pixel({608, 462, 1, c.glyph}, x, y);
        EXPECT_EQ(p, glyph ? 4 : 7) << x << "," << y << " for key " << int{c.key.ascii};
      }
    }
    EXPECT_EQ(red > 0, !c.glyph.empty());
  }
}

TEST_F(MenuLoop, AScreenThatEndsLeadsToTheWholeMenuDrawnAgain) {
  const std::vector<std::string> drawn = menu_drawing();
  run_menu(1, {{{'e', 0}}, {{'x', 0}}, {{'0', 0}}});
  const auto ev = timed_events();
  // e at 300; its second of echo; the page frame's tone of 900; the page's 0 read at 2,200.
  std::size_t zero = 0;
  while (zero < ev.size() && ev[zero].event != "key 30") ++zero;
  ASSERT_LT(zero, ev.size());
  EXPECT_EQ(ev[zero].ms, 2200u);
  std::vector<std::string> after;
  for (std::size_t i = zero + 1; i < ev.size(); ++i) after.push_back(ev[i].event);
  std::vector<std::string> expected = drawn;
  expected.insert(expected.end(), {"mouse 1", "mouse 3", "tone 300", "wait 300", "silence",
                                   "color 7", "text 608 462 \"█\""});
  EXPECT_EQ(after, expected) << "drawn from scratch, the indicator empty until the next key";
  EXPECT_EQ(host_->now_ms(), 2500u);
}

}  // namespace
