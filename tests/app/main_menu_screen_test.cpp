// The main menu screen: the frame and its key indicator, the title with its carons, the hotkey
// buttons, the logo cut at the screen's edge, and the drawing state it leaves.

#include "app/main_menu_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/screens.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "tests/app/text_pixels.h"
#include "tests/support/machine_fixture.h"

namespace {

using home_test::Area;
using home_test::check_text;
using home_test::DrawnText;
using screen::ScreenText;

// A text spelled as runs: "10@ 3_ 13@" is ten @, three blanks and thirteen @; "_" is a blank,
// "l" "m" "d" the light, medium and dark shades, any other character stands for itself.
ScreenText runs(std::string_view spelled) {
  // Spaces only separate the runs, so a blank cell has to be written "_". In "42m" the digits
  // build 4 and then 42, and the byte 0xB1 is pushed 42 times.
  ScreenText out;
  std::size_t pos = 0;
  while (pos < spelled.size()) {
    if (spelled[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t count = 0;
    // Digits are read as a count, so a digit cannot be spelled as a cell, and each count needs its
    // character directly after it.
    while (std::isdigit(static_cast<unsigned char>(spelled[pos]))) {
      count = count * 10 + static_cast<std::size_t>(spelled[pos++] - '0');
    }
    const char c = spelled[pos++];
    // Only the small letters l, m and d are taken for shades; the capitals L and M of the logo's
    // name stand for themselves.
    const std::uint8_t byte = c == '_'   ? 0x20
                              : c == 'l' ? 0xB0
                              : c == 'm' ? 0xB1
                              : c == 'd' ? 0xB2
                                         : static_cast<std::uint8_t>(c);
    // A character without a count leaves count at 0, which is raised to 1, so "P" gives one P.
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) out.push(byte);
  }
  return out;
}

class MainMenuScreen : public test_support::MachineTest {
 protected:
  // Every test gets a freshly drawn menu. The base set-up comes first because the drawing needs
  // its machine.
  void SetUp() override {
    MachineTest::SetUp();
    app::draw_main_menu();
  }
  const host::Framebuffer& frame() const { return *host_->frame(); }
  // Passes only if the text sets at least one pixel inside the area and all those it sets have the
  // colour. The area leaves out parts that later drawing covers.
  void expect_text(const DrawnText& t, int color, Area area = {}) const {
    const auto c = check_text(frame(), t, color, area);
    EXPECT_GT(c.set, 0) << "text at " << t.x << "," << t.y;
    EXPECT_EQ(c.wrong, 0) << "text at " << t.x << "," << t.y << " not in colour " << color;
  }
};

TEST_F(MainMenuScreen, LeavesSizeOneColourTwoOnLightGrey) {
  EXPECT_EQ(screen::globals().text_size, 1);
  EXPECT_EQ(screen::current_color(), 2);
  // Light grey is put into palette entry 0, so an untouched pixel still reads as 0 in the tests
  // below.
  EXPECT_EQ(frame().palette[0], screen::kDefaultPalette[7]);
}

TEST_F(MainMenuScreen, TheFrameLinesAreContinuousWithTheIndicatorGapInTheBottomEdge) {
  // The horizontal lines run through row 4 of their cells, the vertical ones through columns
  // 3 and 4.
  for (int x = 8; x <= 636; ++x) {
    EXPECT_EQ(pixel_at(x, 4), screen::pixel_of(screen::Color::kDarkGray)) << "top edge at " << x;
    EXPECT_EQ(pixel_at(x, 20), screen::pixel_of(screen::Color::kDarkGray)) << "title rule at " << x;
    // The brackets, one pixel lower than the edge's cells, reach down over its line.
    const bool gap = x >= 600 && x <= 623;
    // The bracket cells start at x = 600 and 616, and their upright strokes lie in columns 1 and 2
    // of the first and 3 and 4 of the second.
    const bool bracket = x == 601 || x == 602 || x == 619 || x == 620;
    // The edge's cells start at y = 461, so their line lies at 465. In the gap the line has colour
    // 7, which looks the same as the light grey background although the pixel values differ.
    EXPECT_EQ(pixel_at(x, 465), bracket ? 1 : gap ? 7 : 8) << "bottom edge at " << x;
  }
  // The corner cell starts at x = 632 and its line stops at its column 4, so the last three
  // columns of the screen stay empty.
  for (int x = 637; x < 640; ++x)
    EXPECT_EQ(pixel_at(x, 4), screen::pixel_of(screen::Color::kBlack));
  for (int y = 24; y <= 465; ++y) {
    for (int x : {3, 4})
      EXPECT_EQ(pixel_at(x, y), screen::pixel_of(screen::Color::kDarkGray)) << "left edge at " << y;
    for (int x : {635, 636}) {
      // The logo's art rows run over the right edge; the edge shows wherever they leave it.
      const int p = pixel_at(x, y);
      // The 18 art rows start 8 px apart from y = 264 and are 16 px high, so the last one, at 400,
      // ends at 415.
      if (y >= 264 && y < 416) {
        EXPECT_TRUE(p == 8 || p == 9) << "right edge at " << y;
      } else {
        EXPECT_EQ(p, 8) << "right edge at " << y;
      }
    }
  }
  EXPECT_EQ(pixel_at(3, 466), screen::pixel_of(screen::Color::kBlack))
      << "the sides end at y = 465";
  const std::pair<DrawnText, int> ends[] = {
      {{0, 0, 1, "┌"}, 8},     {{632, 0, 1, "┐"}, 8},   {{0, 8, 1, "│"}, 8},
      {{632, 8, 1, "│"}, 8},   {{0, 16, 1, "├"}, 8},    {{632, 16, 1, "┤"}, 8},
      {{0, 461, 1, "└"}, 8},   {{632, 461, 1, "┘"}, 8}, {{600, 462, 1, "["}, 1},
      {{616, 462, 1, "]"}, 1},
  };
  for (const auto& [text, color] : ends) expect_text(text, color);
  for (int y = 462; y < 470; ++y) {
    for (int x = 608; x < 616; ++x) {
      // Only the line's row holds 7 here; the other rows are plain background.
      EXPECT_EQ(pixel_at(x, y), y == 465 ? 7 : 0) << "the indicator's middle cell is empty";
    }
  }
}

TEST_F(MainMenuScreen, TheTitleHasCaronsOverItsTwoLettersCAndNowhereElse) {
  const DrawnText title{160, 8, 1, "Hlavní menu casopisu Plamen(císlo 2): "};
  expect_text(title, 1);
  // The two c are characters 12 and 28 of the title, so their cells start at 160 + 96 = 256 and
  // 160 + 224 = 384. Both carons use the same offsets from there: -2, 1, 0 and -1.
  const std::vector<DrawnText> dots = {
      {254, 2, 1, "."}, {257, 2, 1, "."}, {256, 3, 1, "."}, {255, 3, 1, "."},
      {382, 2, 1, "."}, {385, 2, 1, "."}, {383, 3, 1, "."}, {384, 3, 1, "."},
  };
  for (const DrawnText& d : dots) expect_text(d, 1);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Checks the other direction: each blue pixel in the top 16 rows must belong to the title or
      // to a dot, so a stray mark anywhere above or beside the text fails.
      if (pixel_at(x, y) != 1) continue;
      bool by_dot = false;
      for (const DrawnText& d : dots) by_dot |= sets_pixel(d, x, y);
      EXPECT_TRUE(by_dot || sets_pixel(title, x, y)) << "stray blue pixel " << x << "," << y;
      if (by_dot) {
        // Two dots start left of their c, at 254 and 382, but the pixels that they set must fall
        // inside its cell.
        EXPECT_TRUE((x >= 256 && x < 264) || (x >= 384 && x < 392))
            << "a caron dot outside the cells of the two c: " << x;
      }
    }
  }
}

TEST_F(MainMenuScreen, TheHotkeyLettersAreGreenOverTheirRedLabels) {
  for (const app::Screen* s : app::kMenuScreens) {
    // A button is three rows of 8 px: top border at box_y, label at box_y + 8, bottom border at
    // box_y + 16. It is 11 cells wide, which puts the right side at box_x + 80.
    const app::MenuButton& b = s->button;
    expect_text({b.box_x, b.box_y, 1, "┌─────────┐"}, 14);
    expect_text({b.box_x, b.box_y + 16, 1, "└─────────┘"}, 14);
    // Both sides stay whole; "Budoucnost" runs into the right border cell, not over its line.
    expect_text({b.box_x, b.box_y + 8, 1, "│"}, 14);
    expect_text({b.box_x + 80, b.box_y + 8, 1, "│"}, 14);
    // The label is checked cell by cell because one letter, at index b.letter, has a colour of its
    // own.
    for (std::size_t i = 0; i < b.label.size(); ++i) {
      const int x = b.label_x + 8 * static_cast<int>(i);
      const DrawnText cell{x, b.box_y + 8, 1, ScreenText::of_byte(b.label[i])};
      const int color = i == b.letter ? 2 : 4;
      // Only wrong pixels are counted: a blank in a label would set none, and expect_text would
      // reject that.
      EXPECT_EQ(check_text(frame(), cell, color).wrong, 0)
          << "letter " << i << " of the label at " << b.label_x << "," << b.box_y;
    }
  }
}

TEST_F(MainMenuScreen, TheLogoIsDrawnRowByRowAndCutAtTheRightEdge) {
  // At size 13 the stars are 104 px high, so the last row, from y = 200, would reach 303. The art
  // covers everything from 264 on, so the check is limited to what lies above it.
  for (int y : {100, 150, 200}) expect_text({8, y, 13, "******"}, 4, {.bottom = 264});
  // Each row spells 42 characters of 16 px, which from x = 8 would end at 680, beyond the screen.
  // In the name's row, for instance, 4 + 6 letters + 5 * 5 + 7 = 42.
  const std::vector<DrawnText> art = {
      {8, 264, 2, runs("42m")},
      {8, 272, 2, runs("42l")},
      {8, 280, 2, runs("42d")},
      {8, 288, 2, runs("42*")},
      {8, 296, 2, runs("42@")},
      {8, 304, 2, runs("4_ P 5_ L 5_ A 5_ M 5_ E 5_ N 7_")},
      {8, 312, 2, runs("42m")},
      {8, 320, 2, runs("42l")},
      {8, 328, 2, runs("42d")},
      {8, 336, 2, runs("L_A_M_E_N 5_ P_L_A_M_E_N 5_ P_L_A_M_E_N")},
      {8, 344, 2, runs("10@ 3_ 13@ 3_ 13@")},
      {8, 352, 2, runs("9@ 2_ l 2_ 11@ 2_ l 2_ 11@")},
      {8, 360, 2, runs("8@ 2_ 3l 2_ 9@ 2_ 3l 2_ 9@")},
      {8, 368, 2, runs("7@ 2_ 5l 2_ 7@ 2_ 5l 2_ 7@ 2_ m")},
      {8, 376, 2, runs("_ 5@ 2_ 7l 2_ 5@ 2_ 7l 2_ 5@ 2_ 2m")},
      {8, 384, 2, runs("2_ 3@ 2_ 9l 2_ 3@ 2_ 9l 2_ 3@ 2_ 3m")},
      {8, 392, 2, runs("m 2_ @ 2_ 11l 2_ @ 2_ 11l 2_ @ 2_ 4m")},
      {8, 400, 2, runs("42d")},
  };
  // The art rows are drawn last, so exactly the pixels that their glyphs set are light blue.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      bool set = false;
      // The rows overlap by half their height, so a pixel at y = 275 may come from the row at 264
      // or from the one at 272. Blanks erase nothing, hence the union.
      for (const DrawnText& row : art) set |= sets_pixel(row, x, y);
      EXPECT_EQ(pixel_at(x, y) == 9, set) << x << "," << y;
    }
  }
  int at_edge = 0;
  // Column 639 cuts through the fortieth character, whose cell starts at x = 632; the last two lie
  // wholly outside.
  for (int y = 264; y < 416; ++y) at_edge += pixel_at(639, y) == 9;
  EXPECT_GT(at_edge, 0) << "the rows reach the screen's last column";
}

TEST_F(MainMenuScreen, DrawsInTheStatedOrderOfColoursAndSizes) {
  // Consecutive text draws are counted, so the frame's one-pixel steps show as their numbers.
  std::vector<std::string> steps;
  int texts = 0;
  const auto events = trace_events();
  // Takes the last "graph 0", so that anything traced before the menu entered graphics mode is
  // ignored. The base of a reverse iterator points one past its element, hence the - 1.
  const auto from = std::find(events.rbegin(), events.rend(), "graph 0").base() - 1;
  for (auto e = from; e != events.end(); ++e) {
    if (e->rfind("text ", 0) == 0) {
      ++texts;
      continue;
    }
    // A run of texts is written down when another event ends it, so its count stands before that
    // event.
    if (texts > 0) steps.push_back(std::to_string(texts) + " texts");
    texts = 0;
    steps.push_back(*e);
  }
  // The drawing should end with a colour event; a text after it would appear here as an extra step
  // and fail the comparison.
  if (texts > 0) steps.push_back(std::to_string(texts) + " texts");
  // The 9 texts at the end of this list are the title and its eight caron dots.
  std::vector<std::string> expected = {"graph 0",   "size 1",  "bk 7",    "color 8", "2120 texts",
                                       "color 7",   "3 texts", "color 1", "2 texts", "color 8",
                                       "622 texts", "color 1", "9 texts"};
  // For each of the 14 buttons the box takes three texts, the label one and the hotkey letter one.
  // Green must follow red, as the letter is painted over the label.
  for (int b = 0; b < 14; ++b) {
    expected.insert(expected.end(),
                    {"color 14", "3 texts", "color 4", "1 texts", "color 2", "1 texts"});
  }
  // Three rows of stars, then the 18 art rows; the last two events set the size and colour that
  // the first test expects.
  expected.insert(expected.end(), {"size 13", "color 4", "3 texts", "size 2", "color 9", "18 texts",
                                   "size 1", "color 2"});
  EXPECT_EQ(steps, expected);
}

}  // namespace
