// The screen's text that the graphics kernel keeps beside the pixels, read as lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "host/text_lines.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"

namespace {

using screen::ScreenText;

// The tests draw in pixels, directly or through the main menu, and compare what host::text_lines
// reads back from the framebuffer in cells of 8 by 8 pixels. A drawing off the grid reads in the
// nearest cell: y = 226 is 28.25 cells down and reads on row 28. SetUp blanks the screen once the
// machine is up, so a test sees just its own drawings.
class TextModel : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    screen::reset_screen();
  }
  static std::string text() { return host::text_lines(screen::framebuffer()); }
  // The line of text row n (empty when the row holds nothing).
  static std::string line(int n) {
    const std::string all = text();
    std::size_t start = 0;
    // Steps over n line ends. When the text has fewer, start becomes npos and the row counts as
    // empty, since text_lines writes nothing for rows below the last one that holds text.
    for (int i = 0; i < n && start != std::string::npos; ++i) {
      start = all.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start >= all.size()) return "";
    // If no line end follows, find gives npos and the huge length is cut by substr to what is
    // left.
    return all.substr(start, all.find('\n', start) - start);
  }
};

// One out_text_xy call with the colour and size in force for it. x and y are pixels, may be
// negative, and need not be multiples of 8.
struct Draw {
  std::int16_t color;
  std::int16_t size;
  std::int16_t x;
  std::int16_t y;
  ScreenText text;
};

// The order of draws matters, as later drawings cover or yield to earlier ones. In expected, a row
// loses its trailing blanks, and an empty row above the last text is a bare line end.
struct Case {
  const char* what;
  std::int16_t background;
  std::vector<Draw> draws;
  std::string expected;
};

// Moves an expected text down to row n: n empty rows are n line ends.
std::string rows_down(int n) {
  return std::string(static_cast<std::size_t>(n), '\n');
}

TEST_F(TextModel, DrawingsReadAsTheReaderSeesThem) {
  // Some positions worked out: "Label" at x = 7 is 0.875 cells in and reads in column 1, beside
  // the frame's bar in column 0. The large text at (67, 100) is 8.375 cells across and 12.5 down,
  // so it starts in column 8 of row 13. The size 2 "XY" is 32 pixels wide and 16 high, so it
  // blanks four cells of the row below. At x = 632 only "e" fits, in column 79, and y = 476 rounds
  // to row 60, past the last row, 59.
  const std::vector<Case> cases = {
      {"a later glyph replaces the cells it covers",
       0,
       {{15, 1, 0, 0, "ABCD"}, {14, 1, 8, 0, "xy"}},
       "AxyD\n"},
      {"blanks over a frame row leave the frame",
       0,
       {{3, 1, 0, 0, "│     │     │"}, {14, 1, 0, 0, "   Q     1"}},
       "│  Q  │  1  │\n"},
      {"a full block in colour 0 erases",
       0,
       {{15, 1, 0, 0, "HELLO"}, {0, 1, 8, 0, "██"}},
       "H  LO\n"},
      {"a full block erases in the background's colour only",
       7,
       {{15, 1, 0, 0, "ABC"}, {7, 1, 8, 0, "█"}, {4, 1, 16, 0, "█"}},
       "A █\n"},
      {"a line at y = 226 reads on row 28, the next at y = 232 on row 29",
       0,
       {{14, 1, 8, 226, "Heading"}, {7, 1, 8, 232, "Body"}},
       rows_down(28) + " Heading\n Body\n"},
      {"a label at x = 7 reads next to a frame drawn at x = 1",
       0,
       {{15, 1, 1, 0, "│          │"}, {14, 1, 7, 0, "Label"}},
       "│Label     │\n"},
      {"an edge drawn at every pixel step keeps the corners on the grid",
       0,
       {{8, 1, 0, 0, "┌"},
        {8, 1, 16, 0, "┐"},
        {8, 1, 8, 0, "─"},
        {8, 1, 9, 0, "─"},
        {8, 1, 11, 0, "─"},
        {8, 1, 12, 0, "─"},
        {8, 1, 13, 0, "─"}},
       "┌─┐\n"},
      {"large text reads once, as its characters",
       0,
       {{5, 13, 67, 100, "N I C"}, {12, 3, 35, 200, "Já ríkal"}},
       rows_down(13) + "        N I C\n" + rows_down(11) + "    Já ríkal\n"},
      {"a large glyph blanks the smaller text it covers",
       0,
       {{15, 1, 0, 8, "abcdefgh"}, {4, 2, 0, 0, "XY"}},
       "XY\n    efgh\n"},
      {"0x9F reads as č, a control code as the PC font's picture of it",
       0,
       {{15, 1, 0, 0, ScreenText::of_byte(0x9F) + ScreenText::of_byte(0x0D) + "░╬"}},
       "č♪░╬\n"},
      {"letters off the grid win over shade on it, and the blanks between them read blank",
       0,
       {{14, 1, 0, 0, "░░░░░░░░░░"}, {15, 1, 3, 2, "Ab (c)"}},
       "Ab (c)░░░░\n"},
      {"a shade drawn later leaves the letters and the blanks between them",
       0,
       {{15, 1, 2, 0, "to be"}, {14, 1, 0, 0, "░░░░░░░"}},
       "to be░░\n"},
      {"a frame off the grid wins over shade, a letter over the frame",
       0,
       {{14, 1, 0, 0, "▒▒▒▒▒"}, {15, 1, 2, 0, "┌─┐"}, {12, 1, 11, 1, "X"}},
       "┌X┐▒▒\n"},
      {"a shade off the grid leaves a frame, a dot off the grid leaves a frame on it",
       0,
       {{3, 1, 0, 0, "──────"}, {14, 1, 3, 0, "░░"}, {12, 1, 17, 2, "."}},
       "──────\n"},
      {"a full block overpaints a letter, and a letter then wins over it",
       0,
       {{15, 1, 0, 0, "ABC"}, {4, 1, 11, 0, "█"}, {15, 1, 9, 0, "b"}, {4, 1, 16, 0, "█"}},
       "Ab█\n"},
      {"blanks around a word over shade leave the shade",
       0,
       {{14, 1, 0, 0, "░░░░░░"}, {15, 1, 0, 0, "  ok  "}},
       "░░ok░░\n"},
      {"text beyond the edges reads only where it is drawn",
       0,
       {{15, 1, -16, 0, "abcd"}, {15, 1, 632, 8, "ef"}, {15, 1, 0, 476, "gh"}},
       "cd\n" + std::string(79, ' ') + "e\n"},
  };
  for (const Case& c : cases) {
    // Without this the text of the case before would still be read.
    screen::reset_screen();
    if (c.background != 0) screen::set_bk_color(c.background);
    for (const Draw& d : c.draws) {
      // out_text_xy takes neither size nor colour, so both must be set before it.
      screen::set_text_size(d.size);
      screen::set_color(d.color);
      screen::out_text_xy(d.x, d.y, d.text);
    }
    EXPECT_EQ(text(), c.expected) << c.what;
  }
}

TEST_F(TextModel, EnteringGraphicsModeClearsTheTextAndAFrameReadsAsAFrame) {
  screen::out_text_xy(100, 100, "left over");
  // Makes sure there was text to clear; otherwise the check after init_graph would pass on a
  // screen that was empty all along.
  EXPECT_FALSE(text().empty());
  std::int16_t driver = 0, mode = 0;
  screen::init_graph(driver, mode, "");
  EXPECT_EQ(text(), "");

  // Drawn again so that the frame has something to remove: the expected rows are blank between
  // their sides.
  screen::out_text_xy(100, 100, "left over");
  screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
  const std::string side = "│" + std::string(77, ' ') + "│";
  std::string expected = "┌";
  // The line character takes several bytes in UTF-8, so the string constructor that repeats a
  // single char cannot build the edge.
  for (int i = 0; i < 77; ++i) expected += "─";
  expected += "┐\n";
  // Rows 1 to 57 lie between the top edge on row 0 and the bottom edge on row 58, the row the key
  // indicator test reads.
  for (int row = 1; row <= 57; ++row) expected += side + "\n";
  expected += "└";
  for (int i = 0; i < 77; ++i) expected += "─";
  expected += "┘\n";
  EXPECT_EQ(text(), expected);
}

// The main menu's key indicator: the key in red between its brackets for a second, then the
// cleared cell before the next key is read.
TEST_F(TextModel, TheKeyIndicatorShowsTheKeyThenClears) {
  for (const bool during_echo : {true, false}) {
    // Stopping at 500 ms lands inside the second in which the key is shown. Without a limit the
    // run goes on past it, and the cell has been cleared.
    start({.until_ms = during_echo ? std::optional<std::uint64_t>(500) : std::nullopt});
    // A beep lets time pass when the flag is 1, which would shift the moment at which the 500 ms
    // stop falls.
    screen::globals().sound_flag = 0;
    host_->queue_keys({{.key = {'x', 0x2D}}});
    try {
      app::run_main_menu();
    } catch (const host::RunStopped&) {
    }
    const std::string bottom = line(58);
    const std::string indicator = during_echo ? "[x]─┘" : "[ ]─┘";
    // An assertion that ends the test, because the subtraction below would wrap around on a
    // shorter line. Sizes are in bytes: the indicator has 9, three of them for each frame
    // character.
    ASSERT_GE(bottom.size(), indicator.size());
    EXPECT_EQ(bottom.substr(bottom.size() - indicator.size()), indicator) << bottom;
    EXPECT_EQ(bottom.rfind("└", 0), 0u) << bottom;
  }
}

}  // namespace
