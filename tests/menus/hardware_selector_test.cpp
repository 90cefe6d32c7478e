// The hardware selector: its key transitions, the screen and the redraw of the changing areas.

#include "menus/hardware_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "tests/menus/menu_screen_test.h"

namespace {

using menu_test::Ending;

class HardwareSelector : public menu_test::MenuTest {
 protected:
  Ending select(std::string_view keys) { return run(menus::run_hardware_selector, keys); }

  // The item under the double-line box of the last redraw: 3 at the top, 0 at the bottom.
  int highlighted() const {
    const auto events = trace_events();
    for (std::size_t i = events.size(); i-- > 1;) {
      if (events[i - 1] == "color 13") return 3 - (menu_test::drawn_text(events[i])->y - 32) / 24;
    }
    return -1;
  }
  std::size_t redraws() const { return count_events("color 13"); }

  // The keys that move down from the top item to the item given.
  static std::string down_to(int item) {
    return std::string(static_cast<std::size_t>(3 - item), 'P');
  }
};

// Through the whole program: the main menu's H opens the selector, and its 0 leads back to a
// main menu drawn anew.
TEST(HardwareSelectorRun, FollowsItsTransitionTable) {
  struct Row {
    int item;
    int after_up;
    int after_down;
  };
  const Row table[] = {{3, 3, 2}, {2, 3, 1}, {1, 2, 0}, {0, 1, 0}};
  struct Key {
    const char* script;
    char moves;  // 'u' up, 'd' down, 'l' leaves, '-' ignored
  };
  const Key keys[] = {{"H", 'u'}, {"{up}", 'u'}, {"P", 'd'}, {"{down}", 'd'}, {"0", 'l'},
                      {"h", '-'}, {"p", '-'},    {"x", '-'}, {"{f1}", '-'}};
  test_support::ProgramDir dir;
  for (const Row& row : table) {
    for (const Key& key : keys) {
      SCOPED_TRACE(std::to_string(row.item) + " " + key.script);
      const std::string moves(static_cast<std::size_t>(3 - row.item), 'P');
      const std::string script = "H" + moves + key.script + (key.moves == 'l' ? "" : "0");
      const auto events = test_support::events(test_support::run_program_in(dir, script));
      const auto entry = std::find(events.begin(), events.end(), "key 48");
      ASSERT_NE(entry, events.end());
      const auto leave = std::find(entry, events.end(), "key 30");
      ASSERT_NE(leave, events.end());
      const std::vector<std::string> selector(entry, leave + 1);
      // The item under the double-line box of the last redraw, and the number of redraws.
      int highlighted = -1;
      std::size_t redraws = 0;
      for (std::size_t i = 0; i + 1 < selector.size(); ++i) {
        if (selector[i] != "color 13") continue;
        ++redraws;
        highlighted = 3 - (menu_test::drawn_text(selector[i + 1])->y - 32) / 24;
      }
      const std::size_t reached = 1 + moves.size();
      switch (key.moves) {
        case 'u':
        case 'd':
          EXPECT_EQ(highlighted, key.moves == 'u' ? row.after_up : row.after_down);
          EXPECT_EQ(redraws, reached + 1) << "redrawn also when the item stays";
          break;
        case 'l':
          EXPECT_EQ(highlighted, row.item);
          EXPECT_EQ(redraws, reached);
          break;
        default:
          EXPECT_EQ(highlighted, row.item);
          EXPECT_EQ(redraws, reached) << "an ignored key draws nothing";
      }
      // Every key read of the selector, each byte of an extended key too, follows the
      // pointer call.
      for (std::size_t i = 1; i < selector.size(); ++i) {
        if (selector[i].rfind("key ", 0) != 0) continue;
        EXPECT_EQ(selector[i - 2], "mouse 1");
        EXPECT_EQ(selector[i - 1], "mouse 3");
      }
      // The 0 leaves at once: the next thing drawn is the main menu, from a fresh screen.
      ASSERT_NE(leave + 1, events.end());
      EXPECT_EQ(*(leave + 1), "graph 0");
    }
  }
}

TEST_F(HardwareSelector, EveryEntryStartsAtTheTopItem) {
  ASSERT_EQ(select("PPP0"), Ending::kReturned);
  EXPECT_EQ(highlighted(), 0);
  restart();
  ASSERT_EQ(select(""), Ending::kWaitingForKey);
  EXPECT_EQ(highlighted(), 3);
  EXPECT_EQ(screen::globals().hardware_selection, 3);
}

TEST_F(HardwareSelector, DrawsTheScreenInItsColours) {
  ASSERT_EQ(select(""), Ending::kWaitingForKey);
  EXPECT_EQ(host_->frame()->palette[0], screen::kDefaultPalette[8]);
  EXPECT_TRUE(all_pixels(0, 0, 639, 0, 0)) << "the frame starts at x = 1, y = 1";
  EXPECT_EQ(pixel_at(320, 5), screen::pixel_of(screen::Color::kWhite)) << "frame";
  EXPECT_EQ(pixel_at(320, 20), screen::pixel_of(screen::Color::kWhite))
      << "the separator under the header band";
  EXPECT_TRUE(cells_have(263, 8, 14, 1, 9)) << "title";
  EXPECT_EQ(pixel_at(320, 287), screen::pixel_of(screen::Color::kRed)) << "the help line's box";
  EXPECT_TRUE(cells_have(16, 291, 75, 1, 11)) << "help line";
  EXPECT_EQ(pixel_at(7 + 8 * 6, 319), screen::pixel_of(screen::Color::kYellow)) << "info header";
  EXPECT_TRUE(cells_have(87, 315, 9, 1, 12)) << "Hodnocení";
  EXPECT_TRUE(cells_have(463, 315, 11, 1, 12)) << "Recenzoval:";
  EXPECT_EQ(pixel_at(12, 400), screen::pixel_of(screen::Color::kBrown))
      << "the description box's left side";
  EXPECT_EQ(pixel_at(320, 457), screen::pixel_of(screen::Color::kBrown))
      << "its bottom row at y = 453";
  EXPECT_TRUE(cells_have(199, 341, 27, 1, 9)) << "its caption";
  EXPECT_TRUE(cells_have(16, 349, 75, 4, 10)) << "the description";
  EXPECT_TRUE(cells_have(7 + 8 * 12, 323, 3, 1, 10)) << "the rating";
  // The list: the highlight's double line over the top box, plain single boxes below, labels in
  // light green.
  EXPECT_EQ(pixel_at(320, 34), screen::pixel_of(screen::Color::kLightMagenta));
  EXPECT_EQ(pixel_at(320, 35), screen::pixel_of(screen::Color::kDarkGray));
  EXPECT_EQ(pixel_at(320, 36), screen::pixel_of(screen::Color::kLightMagenta));
  for (int top : {56, 80, 104})
    EXPECT_EQ(pixel_at(320, top + 4), screen::pixel_of(screen::Color::kLightGray)) << top;
  EXPECT_TRUE(cells_have(287, 40, 8, 1, 10));
  EXPECT_TRUE(cells_have(287, 112, 8, 1, 10));
}

TEST_F(HardwareSelector, RedrawsTheChangingAreasInOrder) {
  ASSERT_EQ(select("P"), Ending::kWaitingForKey);
  const auto events = trace_events();
  const auto down = std::find(events.begin(), events.end(), "key 50");
  ASSERT_NE(down, events.end());
  std::vector<std::string> colours;
  for (const std::string& e : std::vector<std::string>(down, events.end())) {
    if (e.rfind("color ", 0) == 0) colours.push_back(e);
  }
  const std::vector<std::string> expected = {"color 8", "color 10", "color 7", "color 10",
                                             "color 13"};
  EXPECT_EQ(colours, expected);
}

TEST_F(HardwareSelector, ShowsEachItemsInfoRowAndDescription) {
  struct Item {
    int item;
    const char* rating;
    const char* title;
    std::size_t title_column;
    std::size_t lines;
  };
  const Item items[] = {{3, "0/0", "Titulní strana", 32, 4},
                        {2, "7/11", "Reproduktory", 33, 13},
                        {1, "7/11", "Zvuková karta!", 32, 11},
                        {0, "7/11", "Mys pro PC", 34, 12}};
  for (const Item& item : items) {
    SCOPED_TRACE(item.title);
    restart();
    ASSERT_EQ(select(down_to(item.item)), Ending::kWaitingForKey);
    const auto drawn = texts();
    std::size_t info = drawn.size();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].x == 7 && drawn[i].y == 323) info = i;  // the blank first, then the row
    }
    ASSERT_LT(info, drawn.size());
    const std::string& row = drawn[info].text;
    using menu_test::characters;
    using menu_test::columns;
    EXPECT_EQ(characters(row), 73u);
    EXPECT_EQ(columns(row, 0, 12), std::string(12, ' '));
    EXPECT_EQ(columns(row, 12, characters(item.rating)), item.rating);
    EXPECT_EQ(columns(row, item.title_column - 1, 1), " ");
    EXPECT_EQ(columns(row, item.title_column, characters(item.title)), item.title);
    EXPECT_EQ(columns(row, 57, 1), " ");
    EXPECT_NE(columns(row, 58, 1), " ") << "the reviewer";
    std::size_t lines = 0;
    while (info + 1 + lines < drawn.size() && drawn[info + 1 + lines].x == 16) {
      const auto& line = drawn[info + 1 + lines];
      EXPECT_EQ(line.y, 349 + 8 * static_cast<int>(lines));
      EXPECT_LE(characters(line.text), 75u);
      ++lines;
    }
    EXPECT_EQ(lines, item.lines);
  }
}

TEST_F(HardwareSelector, ALongDescriptionLeavesNothingBehind) {
  ASSERT_EQ(select("PH"), Ending::kWaitingForKey);
  EXPECT_TRUE(cells_have(16, 349, 75, 4, 10));
  EXPECT_TRUE(all_pixels(16, 349 + 32, 615, 452, 8)) << "rows 5 to 13 of item 2 are gone";
  // Only the top box is highlighted; the previous one is plain again.
  EXPECT_EQ(pixel_at(320, 34), screen::pixel_of(screen::Color::kLightMagenta));
  EXPECT_EQ(pixel_at(320, 60), screen::pixel_of(screen::Color::kLightGray));
}

}  // namespace
