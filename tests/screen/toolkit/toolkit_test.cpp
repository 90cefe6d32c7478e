// The screen toolkit: the page frame, beeps, body lines and the wait for the key 0.

#include "screen/toolkit/toolkit.h"

#include <gtest/gtest.h>

#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "tests/support/machine_fixture.h"

namespace {

// The fixture adds nothing of its own. The tests judge the toolkit by what MachineTest exposes:
// pixels and palette for what is shown, trace events for the order of the calls, and the host's
// clock for how long a sound held the program.
class Toolkit : public test_support::MachineTest {};

TEST_F(Toolkit, PageFrameSpansTheScreenInItsColourOnItsBackground) {
  screen::reset_screen();
  // A size other than 1, so that the check below proves the frame sets its own size and leaves it
  // in force.
  screen::set_text_size(3);
  screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
  // The background goes into palette entry 0 and the pixels stay as they are, which is why the
  // inside is compared with kBlack further down although the background is brown.
  EXPECT_EQ(host_->frame()->palette[0], screen::kDefaultPalette[6]);
  EXPECT_EQ(screen::current_color(), 3);
  EXPECT_EQ(screen::globals().text_size, 1);
  // Corners and edges: the horizontal rows at y = 1 + 4 and 461 + 4, the sides at x = 1 + 3
  // and 625 + 3 (the middle of each cell's line).
  for (int x = 5; x <= 628; x += 7) {
    // A step of 7 against cells 8 wide moves the sample to another column of the cell each time,
    // so a gap anywhere in the cell's line would be met. It ends exactly on 628, as 5 + 89 * 7 =
    // 628.
    EXPECT_EQ(pixel_at(x, 5), screen::pixel_of(screen::Color::kCyan)) << x;
    EXPECT_EQ(pixel_at(x, 465), screen::pixel_of(screen::Color::kCyan)) << x;
  }
  for (int y = 5; y <= 465; y += 5) {
    EXPECT_EQ(pixel_at(4, y), screen::pixel_of(screen::Color::kCyan)) << y;
    EXPECT_EQ(pixel_at(628, y), screen::pixel_of(screen::Color::kCyan)) << y;
  }
  EXPECT_EQ(pixel_at(320, 240), screen::pixel_of(screen::Color::kBlack))
      << "the inside is background";
  EXPECT_EQ(pixel_at(0, 0), screen::pixel_of(screen::Color::kBlack));
  EXPECT_EQ(pixel_at(633, 240), screen::pixel_of(screen::Color::kBlack))
      << "the frame ends at x = 632";
  EXPECT_EQ(pixel_at(320, 469), screen::pixel_of(screen::Color::kBlack)) << "and at y = 468";
  int side_rows = 0;
  // Counts the texts drawn at x = 1, one for each row of the frame. The blank after the 1 keeps
  // out positions such as 10 or 100.
  for (const std::string& e : trace_events()) side_rows += e.rfind("text 1 ", 0) == 0;
  EXPECT_EQ(side_rows, 59) << "top, 57 side rows, bottom";
}

TEST_F(Toolkit, BeepPlaysOnlyWhenSoundIsExactlyOne) {
  for (std::int16_t flag : {std::int16_t{2}, std::int16_t{-1}, std::int16_t{0}}) {
    screen::globals().sound_flag = flag;
    screen::beep(900);
    screen::reset_screen();
    screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
  }
  // The clock still at 0 shows that flags 2, -1 and 0 made neither the direct beep nor the frame's
  // own wait.
  EXPECT_EQ(host_->now_ms(), 0u);
  screen::globals().sound_flag = 1;
  screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
  EXPECT_EQ(host_->now_ms(), 900u);
  const auto events = trace_events();
  // The sound closes the trace, so the frame is drawn in full before its beep starts.
  const std::vector<std::string> tail(events.end() - 3, events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"tone 900", "wait 900", "silence"}));
}

TEST_F(Toolkit, BodyLinesRunDownFromStartBody) {
  screen::reset_screen();
  // The trace also holds what came before, so the comparison starts from this count.
  const std::size_t before = trace_events().size();
  screen::start_body(72, screen::Color::kYellow);
  screen::put_line("a");
  screen::put_line("b");
  screen::put_line("c");
  // put_line moves down 8 pixels after drawing: 72 + 3 * 8 = 96.
  EXPECT_EQ(screen::globals().body_y, 96);
  screen::start_body(72, screen::Color::kWhite);
  // put_line_gap moves down 16 instead of 8, so "e" lands on 88 and body_y ends on 96 again.
  screen::put_line_gap("d");
  screen::put_line("e");
  const auto events = trace_events();
  const std::vector<std::string> drawn(events.begin() + static_cast<long>(before), events.end());
  const std::vector<std::string> expected = {
      "color 14", "text 8 72 \"a\"", "text 8 80 \"b\"", "text 8 88 \"c\"",
      "color 15", "text 8 72 \"d\"", "text 8 88 \"e\""};
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(screen::globals().body_y, 96);
}

TEST_F(Toolkit, WaitForZeroKeyIgnoresOtherKeysAndAltBEndsIt) {
  screen::reset_screen();
  host_->queue_keys({{{'x', 0}}, {{0, 0x48}}, {{'9', 0}}, {{'0', 0}}, {{'y', 0}}});
  screen::wait_for_zero_key();
  EXPECT_EQ(screen::globals().last_key, '0');
  // Four of the five keys are read, the last being the 0; "y" stays queued for whoever reads next.
  EXPECT_EQ(host_->keys_left(), 1u);
  EXPECT_TRUE(host_->pointer_visible());
  host_->queue_keys({{{0, 0x30}}});  // Alt+B: 0, then the scan code "0"
  screen::wait_for_zero_key();
  EXPECT_EQ(screen::globals().last_key, '0');
  EXPECT_EQ(host_->now_ms(), 0u) << "no time passes, no sound";
}

TEST_F(Toolkit, EachScreenChangeStartsBlank) {
  screen::reset_screen();
  screen::set_color(12);
  screen::out_text_xy(0, 0, "███");
  screen::reset_screen();
  // Three blocks of 8 pixels cover x = 0 to 23, and y = 3 lies within their height.
  for (int x = 0; x < 24; ++x) EXPECT_EQ(pixel_at(x, 3), screen::pixel_of(screen::Color::kBlack));
}

}  // namespace
