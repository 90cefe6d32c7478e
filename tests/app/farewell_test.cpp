// The way out: the farewell screen, its closing tones and the last key.

#include <gtest/gtest.h>

#include "app/farewell_screen.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"

namespace {

class Farewell : public test_support::MachineTest {
 protected:
  int exit_sequence(std::int16_t sound) {
    screen::globals().sound_flag = sound;
    screen::reset_screen();
    return exit_code_of([] { app::run_exit_sequence(); });
  }
  // The colour of the cell of column col at row y: a shade cell has some pixels set.
  int cell_color(int col, int y) const {
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        const int p = pixel_at(1 + 8 * col + dx, y + dy);
        if (p != 0) return p;
      }
    }
    return 0;
  }
  int cell_pixels(int col, int y) const {
    int n = 0;
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) n += pixel_at(1 + 8 * col + dx, y + dy) != 0;
    }
    return n;
  }
};

TEST_F(Farewell, TheScreenIsDrawnAtItsPlacesInItsColours) {
  host_->queue_keys({{{'x', 0}}});
  EXPECT_EQ(exit_sequence(0), 0);
  EXPECT_EQ(host_->frame()->palette[0], screen::kDefaultPalette[0]);
  // The top row is grey; it is drawn at y = 1, so its last pixel row is hidden under y = 8.
  EXPECT_EQ(cell_color(0, 1), 7);
  EXPECT_EQ(cell_color(77, 176), 2);
  // The P of the name: column 7 of its first row is dark shade, column 10 light shade.
  const int light = cell_pixels(0, 56);
  EXPECT_GT(cell_pixels(7, 16), light);
  EXPECT_EQ(cell_pixels(10, 16), light);
  EXPECT_GT(cell_pixels(38, 48), light) << "the N ends in column 38";
  EXPECT_EQ(pixel_at(1 + 8 * 78, 100), screen::pixel_of(screen::Color::kBlack))
      << "78 columns wide";
  EXPECT_EQ(pixel_at(100, 185), screen::pixel_of(screen::Color::kBlack)) << "23 rows high";
  // The prompt in red at (120, 200).
  bool red = false;
  for (int x = 120; x < 480; ++x) red |= pixel_at(x, 203) == 4;
  EXPECT_TRUE(red);
  const auto events = trace_events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "text 120 200 \" Press any key to return to operation system\""),
            events.end());
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "text 1 24 \"░░░░░░░▓░░▓░░▓░░░░░▓░░▓░░▓▓░▓▓░░▓░░░░░▓▓░░▓░░░░░░░░Issue 2"
                      "░░░░░░░░░░░░░░░░░░░░\""),
            events.end());
}

TEST_F(Farewell, WithSoundOnTheThreeTonesComeBeforeThePrompt) {
  host_->queue_keys({{{'x', 0}}});
  EXPECT_EQ(exit_sequence(1), 0);
  auto events = trace_events();
  const auto prompt = std::find_if(events.begin(), events.end(), [](const std::string& e) {
    return e.rfind("text 120 200", 0) == 0;
  });
  ASSERT_NE(prompt, events.end());
  const std::vector<std::string> tones(prompt - 10, prompt - 1);
  const std::vector<std::string> expected = {"tone 920", "wait 600", "silence",
                                             "tone 220", "wait 300", "silence",
                                             "tone 90",  "wait 100", "silence"};
  EXPECT_EQ(tones, expected);
  EXPECT_EQ(host_->now_ms(), 1000u);
  EXPECT_EQ(events.back(), "halt 0");
}

TEST_F(Farewell, WithSoundOffNothingPlaysAndNoTimePasses) {
  host_->queue_keys({{{'x', 0}}});
  for (std::int16_t flag : {std::int16_t{0}, std::int16_t{2}, std::int16_t{-1}}) {
    host_->queue_keys({{{'x', 0}}});
    EXPECT_EQ(exit_sequence(flag), 0);
  }
  EXPECT_EQ(host_->now_ms(), 0u);
  for (const std::string& e : trace_events()) EXPECT_NE(e.rfind("tone", 0), 0u) << e;
}

TEST_F(Farewell, AnExtendedKeyEndsTheProgramOnItsFirstByte) {
  host_->queue_keys({{{0, 0x3B}}});
  EXPECT_EQ(exit_sequence(0), 0);
  const auto events = trace_events();
  EXPECT_EQ(events[events.size() - 2], "key 00");
  EXPECT_EQ(events.back(), "halt 0");
}

}  // namespace
