// The joke page of the main menu's key 0: three lines in three sizes, then one key back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rubrics/rubric_pages.h"
#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/program_dir.h"

namespace {

class NothingPage : public test_support::MachineTest {
 protected:
  // Frames the page as the main menu does, runs it and returns its trace lines.
  std::vector<std::string> show() {
    screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
    const std::size_t before = trace_events().size();
    rubrics::show_nothing_page();
    const auto events = trace_events();
    return {events.begin() + static_cast<long>(before), events.end()};
  }

  // How many pixels of colour c lie in the rectangle from (x0, y0) to (x1, y1), inclusive.
  int count(int c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) n += pixel_at(x, y) == c;
    }
    return n;
  }
};

TEST_F(NothingPage, DrawsThreeLinesInThreeSizesThenReadsOneKey) {
  host_->queue_keys({{{'x', 0}}});
  const std::vector<std::string> expected = {
      "color 5",  "size 13", "text 67 100 \"N I C\"",
      "color 12", "size 3",  "text 35 200 \"Já ríkal, ze tu NIC není\"",
      "color 4",  "size 1",  "text 168 300 \"Stiskni cokoliv pro EXIT do Hl. Menu...\"",
      "mouse 1",  "mouse 3", "key 78"};
  EXPECT_EQ(show(), expected);
  EXPECT_EQ(screen::globals().last_key, 'x');
  EXPECT_EQ(screen::globals().text_size, 1);
  EXPECT_EQ(screen::current_color(), 4);
  EXPECT_TRUE(host_->pointer_visible());
}

TEST_F(NothingPage, TheLettersFillTheirCellsAndTheSentenceOverpaintsTheirLastRows) {
  host_->queue_keys({{{'x', 0}}});
  show();
  // "N I C" at size 13: cells of 104 pixels from x = 67; the blanks between stay empty.
  for (int cell = 0; cell < 5; ++cell) {
    const int x0 = 67 + 104 * cell;
    const int magenta = count(5, x0, 100, x0 + 103, 203);
    if (cell % 2 == 0) {
      EXPECT_GT(magenta, 2000) << "letter " << cell;
    } else {
      EXPECT_EQ(magenta, 0) << "blank " << cell;
    }
  }
  EXPECT_EQ(count(5, 0, 0, 639, 99) + count(5, 0, 204, 639, 479) + count(5, 587, 100, 639, 203) +
                count(5, 0, 100, 66, 203),
            0)
      << "nothing magenta outside x = 67 to 586, y = 100 to 203";
  // The sentence at size 3 covers x = 35 to 610, y = 200 to 223, over the letters' rows 200-203.
  EXPECT_GT(count(12, 35, 200, 610, 203), 0);
  EXPECT_GT(count(12, 35, 200, 610, 223), 1000);
  EXPECT_EQ(count(12, 0, 0, 639, 199) + count(12, 0, 224, 639, 479), 0);
  // The red line at size 1 from (168, 300), 39 characters wide.
  EXPECT_GT(count(4, 168, 300, 479, 307), 100);
  EXPECT_EQ(count(4, 0, 0, 639, 299) + count(4, 0, 308, 639, 479), 0);
}

TEST_F(NothingPage, AnyKeyEndsThePageAfterOneRead) {
  for (std::uint8_t key : {'0', 'x', '5', ' ', 'k', '\r'}) {
    SCOPED_TRACE(key);
    start({});
    host_->queue_keys({{{key, 0}}, {{'i', 0}}});
    show();
    EXPECT_EQ(screen::globals().last_key, key);
    EXPECT_EQ(host_->keys_left(), 1u) << "the next key is the main menu's";
  }
}

TEST_F(NothingPage, AnExtendedKeyLeavesItsSecondByteForTheMainMenu) {
  host_->queue_keys({{{0, 0x4B}}});  // left arrow: 0, then 'K'
  show();
  EXPECT_EQ(screen::globals().last_key, 0);
  EXPECT_EQ(screen::read_key(), 'K') << "the main menu reads it as its exit key";
}

TEST_F(NothingPage, WithSoundOnTheEmptyFrameStandsFor900Ms) {
  for (std::int16_t sound : {std::int16_t{1}, std::int16_t{2}}) {
    SCOPED_TRACE(sound);
    start({});
    screen::globals().sound_flag = sound;
    host_->queue_keys({{{'x', 0}}});
    screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
    const std::size_t before = host_->trace_lines().size();
    rubrics::show_nothing_page();
    EXPECT_EQ(host_->trace_lines()[before], sound == 1 ? "900 color 5" : "0 color 5");
    EXPECT_EQ(host_->now_ms(), sound == 1 ? 900u : 0u);
  }
}

}  // namespace

TEST(NothingPageInTheProgram, TheLeftArrowLeavesThePageAndItsKIsTheMainMenusExitKey) {
  test_support::ProgramDir dir;
  const runner::RunResult r = test_support::run_program_in(dir, "0{left}x");
  ASSERT_EQ(r.stop, runner::RunResult::Stop::kHalt);
  EXPECT_EQ(r.exit_code, 0);
  const auto events = test_support::events(r);
  const auto page = std::find(events.begin(), events.end(), "text 67 100 \"N I C\"");
  ASSERT_NE(page, events.end());
  const auto keys = std::find(page, events.end(), "key 00");
  ASSERT_NE(keys, events.end());
  ASSERT_NE(keys + 1, events.end());
  EXPECT_NE(std::find(keys + 1, events.end(), "key 4b"), events.end());
  EXPECT_NE(std::find(keys, events.end(),
                      "text 120 200 \" Press any key to return to operation system\""),
            events.end())
      << "the farewell screen follows";
}
