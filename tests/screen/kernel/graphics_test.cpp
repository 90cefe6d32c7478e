// The graphics kernel: entering graphics mode, colours, the background and text drawing.

#include "screen/kernel/graphics.h"

#include <gtest/gtest.h>

#include "screen/kernel/driver_file.h"
#include "screen/kernel/font.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"

namespace {

using screen::ScreenText;

// Drives the graphics calls on a simulated machine and checks the frame's pixels, its palette, the
// console text and the trace. SetUp enters graphics mode through reset_screen, so a test can draw
// at once; calling start again gives a fresh machine that is outside graphics mode until
// reset_screen or init_graph runs. Colour, text style and pixels carry over from one call to the
// next within a test, which is why some loops reset the screen for each case.
class Graphics : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    screen::reset_screen();
  }
  // Looks at the whole surface, so a count also catches pixels drawn where none belong.
  int count_of(int value) const {
    int n = 0;
    for (std::uint8_t p : host_->frame()->pixels) n += p == value;
    return n;
  }
  // Reads the result straight after init_graph, so the value returned belongs to this attempt.
  std::int16_t enter() {
    std::int16_t driver = 0, mode = 0;
    screen::init_graph(driver, mode, "");
    return screen::graph_result();
  }
};

TEST_F(Graphics, EntersVgaHiAnyNumberOfTimesWithEveryDefault) {
  // Each round first spoils colour, background, text size and pixels, so that init_graph has
  // something to put back.
  for (int i = 0; i < 3; ++i) {
    screen::set_color(4);
    screen::set_bk_color(6);
    screen::set_text_style(0, 0, 3);
    screen::out_text_xy(0, 0, "XX");
    std::int16_t driver = 0, mode = 0;
    screen::init_graph(driver, mode, "");
    EXPECT_EQ(screen::graph_result(), 0);
    EXPECT_EQ(driver, screen::kVgaDriver);
    EXPECT_EQ(mode, screen::kVgaHiMode);
    EXPECT_EQ(count_of(0), 640 * 480);
    EXPECT_EQ(host_->frame()->palette, screen::kDefaultPalette);
    EXPECT_EQ(screen::current_color(), 15);
    // A full block at size 1 covers 8 x 8 = 64 pixels; had size 3 survived, it would cover 24 x 24
    // = 576.
    screen::out_text_xy(0, 0, "█");
    EXPECT_EQ(count_of(15), 64) << "size 1, colour 15";
  }
}

TEST_F(Graphics, DriverFileProblemsGiveTheirResults) {
  const auto good = screen::make_driver_image();
  std::string other_version(good.begin(), good.end());
  other_version[8] = 2;
  std::string corrupt(good.begin(), good.end());
  // Flipping one bit makes the byte differ whatever its value was.
  corrupt[15] ^= 0x20;
  // The good image comes last, which also shows that earlier refusals do not stick.
  const std::pair<std::string, std::int16_t> cases[] = {
      {"", -4},
      {std::string(good.begin(), good.begin() + 20), -4},
      {std::string(good.begin(), good.end()) + "x", -4},
      {other_version, -4},
      {corrupt, -4},
      {std::string(good.begin(), good.end()), 0},
  };
  for (const auto& [bytes, result] : cases) {
    dir_.write_file("EGAVGA.BGI", bytes);
    EXPECT_EQ(enter(), result) << bytes.size();
  }
  std::filesystem::remove(dir_ / "EGAVGA.BGI");
  EXPECT_EQ(enter(), -3);
  dir_.write_file("egavga.bgi", std::string(good.begin(), good.end()));
  EXPECT_EQ(enter(), 0) << "the name matches without regard to case";
  EXPECT_EQ(screen::graph_result(), 0) << "the result is forgotten once read";
}

TEST_F(Graphics, NoDisplayIsNotDetectedAndResetScreenExitsWithOne) {
  start({.display = false});
  EXPECT_EQ(enter(), -2);
  EXPECT_EQ(exit_code_of([] { screen::reset_screen(); }), 1);
  // The same exit code from another cause: this time there is a display but no driver file.
  std::filesystem::remove(dir_ / "EGAVGA.BGI");
  start({});
  EXPECT_EQ(exit_code_of([] { screen::reset_screen(); }), 1);
}

TEST_F(Graphics, DrawingOutsideGraphicsModeEndsTheProgram) {
  // Drops the graphics mode that SetUp entered.
  start({});
  EXPECT_EQ(exit_code_of([] { screen::out_text_xy(0, 0, "A"); }), 1);
  EXPECT_EQ(host_->console_text(), "BGI Error: Graphics not initialized (use InitGraph)\r\n");
}

TEST_F(Graphics, ColourKeepsTheLowByteAndDrawsTheLowFourBits) {
  // 140 is 0x8C: current_color gives back 140 and the pixels get 0xC = 12. 0x1F3 loses its high
  // byte first, so 0xF3 is kept and 3 is drawn.
  const std::pair<std::int16_t, int> cases[] = {{140, 12}, {12, 12}, {0x1F3, 3}, {16, 0}, {-1, 15}};
  for (const auto& [color, drawn] : cases) {
    screen::set_color(color);
    EXPECT_EQ(screen::current_color(), static_cast<std::uint8_t>(color & 0xFF));
    screen::out_text_xy(100, 100, "█");
    EXPECT_EQ(pixel_at(100, 100), drawn) << color;
    EXPECT_EQ(pixel_at(107, 107), drawn) << color;
  }
}

TEST_F(Graphics, BackgroundColourChangesPaletteEntryZeroOnly) {
  screen::set_color(2);
  screen::out_text_xy(0, 0, "A");
  screen::set_color(0);
  screen::out_text_xy(0, 8, "█");
  screen::set_bk_color(7);
  // Held by reference, so the checks after later set_bk_color calls see the palette as it is then.
  const auto& palette = host_->frame()->palette;
  EXPECT_EQ(palette[0], screen::kDefaultPalette[7]) << "background and colour-0 text turn grey";
  EXPECT_EQ(palette[2], screen::kDefaultPalette[2]) << "text drawn earlier keeps its colour";
  // The pixel still holds 0; only the colour shown for 0 has changed.
  EXPECT_EQ(pixel_at(3, 10), screen::pixel_of(screen::Color::kBlack));
  screen::set_bk_color(16);
  screen::set_bk_color(-1);
  EXPECT_EQ(palette[0], screen::kDefaultPalette[7]) << "values above 15 are ignored";
  screen::set_bk_color(0);
  EXPECT_EQ(palette[0], screen::kDefaultPalette[0]);
}

TEST_F(Graphics, OnlySetPixelsAreWrittenSoLabelsKeepTheFrameBeneath) {
  const ScreenText frame = "║│        ││   │     ││ │ │ │║";
  // Q and 1 fall on blank cells of the frame, and the label's spaces fall on its strokes. A space
  // that painted its background would wipe those strokes out.
  const ScreenText label = "             Q    1";
  screen::set_color(3);
  screen::out_text_xy(16, 40, frame);
  std::vector<int> before;
  // Row 43 is the fourth pixel row of the cells that start at 40.
  for (int x = 16; x < 16 + 8 * 29; ++x) before.push_back(pixel_at(x, 43));
  screen::set_color(14);
  screen::out_text_xy(16, 40, label);
  for (int i = 0; i < 29; ++i) {
    if (frame[static_cast<std::size_t>(i)] == ' ') continue;
    // The frame's vertical stroke sits in the middle columns of its cell.
    for (int dx = 0; dx < 8; ++dx) {
      const int x = 16 + 8 * i + dx;
      if (before[static_cast<std::size_t>(x - 16)] == 3) {
        EXPECT_EQ(pixel_at(x, 43), screen::pixel_of(screen::Color::kCyan)) << i;
      }
    }
  }
  // Without this the test would pass even if the label were not drawn at all.
  EXPECT_GT(count_of(14), 0);
}

TEST_F(Graphics, GlyphsAtSizeNAreBlocksOfNByN) {
  for (int size : {1, 2, 3, 13, 40}) {
    const auto n = static_cast<std::int16_t>(size);
    screen::reset_screen();
    screen::set_text_style(0, 0, n);
    screen::set_color(5);
    screen::out_text_xy(0, 0, "A");
    const screen::Glyph& a = screen::kFont8x8['A'];
    int expected = 0;
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        const bool set = (a[static_cast<std::size_t>(row)] & (0x80 >> col)) != 0;
        expected += set;
        // Samples the middle of each n x n block: at size 3, font column 2 covers x 6 to 8 and is
        // read at 7.
        const int x = col * n + n / 2, y = row * n + n / 2;
        if (x < 640 && y < 480) {
          EXPECT_EQ(pixel_at(x, y), set ? 5 : 0) << n;
        }
      }
    }
    // The total is exact only for a glyph wholly on the surface; at size 40 it is 320 pixels high
    // and still fits.
    if (8 * n <= 480) {
      EXPECT_EQ(count_of(5), expected * n * n) << n;
    }
  }
}

TEST_F(Graphics, CellsCrossingAnEdgeAreCutPerPixel) {
  screen::set_text_style(0, 0, 2);
  screen::set_color(9);
  // Full blocks of 16 x 16 pixels at every edge and beyond it.
  screen::out_text_xy(632, 100, "██");  // right edge: 8 columns show
  screen::out_text_xy(-10, 200, "█");   // left edge: 6 columns show
  screen::out_text_xy(300, -4, "█");    // top edge: 12 rows show
  screen::out_text_xy(300, 472, "█");   // bottom edge: 8 rows show
  // These four lie wholly off the surface at the limits of 16-bit coordinates. They must add
  // nothing to the count, so a position that wrapped round into view would show.
  screen::out_text_xy(-32768, 300, "█");
  screen::out_text_xy(32767, 300, "█");
  screen::out_text_xy(0, 32767, "█");
  screen::out_text_xy(0, -32768, "█");
  EXPECT_EQ(count_of(9), 8 * 16 + 6 * 16 + 12 * 16 + 8 * 16);
  EXPECT_EQ(pixel_at(639, 100), screen::pixel_of(screen::Color::kLightBlue));
  EXPECT_EQ(pixel_at(0, 215), screen::pixel_of(screen::Color::kLightBlue));
  // The block starts at -10 and is 16 wide, so its last column is 5 and column 6 stays black.
  EXPECT_EQ(pixel_at(5, 215), screen::pixel_of(screen::Color::kLightBlue));
  EXPECT_EQ(pixel_at(6, 215), screen::pixel_of(screen::Color::kBlack));
  EXPECT_EQ(pixel_at(315, 11), screen::pixel_of(screen::Color::kLightBlue));
  EXPECT_EQ(pixel_at(300, 479), screen::pixel_of(screen::Color::kLightBlue));
}

// A glyph that is not symmetric, cut at each edge at every way of drawing a size: every pixel
// of its cell still on the surface is the font's pixel there.
TEST_F(Graphics, GlyphsCutAtAnEdgeKeepTheirShape) {
  struct Case {
    int size, x, y;
  };
  // Some cuts fall inside an enlarged font pixel: at size 20 and x = -90, four and a half font
  // columns are lost. The case at 625,470 is cut on the right and at the bottom together.
  constexpr Case kCases[] = {
      {1, -3, 100},  {1, 636, 100}, {1, 300, -5},  {1, 300, 475}, {2, -7, 100},
      {2, 630, 100}, {3, -11, 50},  {3, 625, 470}, {20, -90, 10}, {20, 560, 400},
  };
  const screen::Glyph& f = screen::kFont8x8['F'];
  for (const Case& c : kCases) {
    screen::reset_screen();
    screen::set_text_style(0, 0, static_cast<std::int16_t>(c.size));
    screen::set_color(11);
    screen::out_text_xy(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), "F");
    // Mismatches are counted and reported once per case, not once per pixel.
    int wrong = 0;
    for (int dy = 0; dy < 8 * c.size; ++dy) {
      for (int dx = 0; dx < 8 * c.size; ++dx) {
        const int x = c.x + dx, y = c.y + dy;
        if (x < 0 || x >= 640 || y < 0 || y >= 480) continue;
        // Dividing by the size leads back to the font pixel: at size 20, dx 90 is font column 4,
        // tested with 0x80 >> 4.
        const bool set = (f[static_cast<std::size_t>(dy / c.size)] & (0x80 >> (dx / c.size))) != 0;
        wrong += pixel_at(x, y) != (set ? 11 : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << "size " << c.size << " at " << c.x << "," << c.y;
  }
}

TEST_F(Graphics, ALongLineAtSizeThirteenStopsAtTheRightEdge) {
  screen::set_text_style(0, 0, 13);
  screen::set_color(1);
  // Each cell is 8 x 13 = 104 pixels wide, so 255 of them run far past the edge. Starting at -50
  // they still cover all 640 columns, for 104 rows.
  screen::out_text_xy(-50, 0, screen::repeat(255, "█"));
  EXPECT_EQ(count_of(1), 640 * 104);
}

}  // namespace

namespace {

// Every text reads back from the trace as it was drawn: a backslash is \\, a quote \", and a
// control byte \xHH, so that a control byte and a backslash followed by "x01" differ.
TEST_F(Graphics, TheTraceShowsEveryTextUnambiguously) {
  // Entering graphics mode may already have left events, so only those after this point are
  // compared.
  const std::size_t before = trace_events().size();
  screen::out_text_xy(8, 8, screen::ScreenText::of_byte(0x01));
  // The string drawn is the four characters \x01, not the control byte of the call before; its
  // backslash is doubled in the trace.
  screen::out_text_xy(8, 16, "\\x01");
  // 0x7F is escaped as a control byte, while 0x82 is a printable character and appears as é.
  screen::out_text_xy(8, 24,
                      screen::ScreenText("a\"b") + screen::ScreenText::of_byte(0x7F) +
                          screen::ScreenText::of_byte(0x82));
  const std::vector<std::string> events = trace_events();
  const std::vector<std::string> drawn(events.begin() + static_cast<long>(before), events.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"text 8 8 \"\\x01\"", "text 8 16 \"\\\\x01\"",
                                             "text 8 24 \"a\\\"b\\x7Fé\""}));
}

}  // namespace
