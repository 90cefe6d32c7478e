#include "app/main_menu_screen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "screen/graphics.h"
#include "screen/screen_text.h"
#include "screen/toolkit.h"

namespace app {

using screen::ScreenText;

namespace {

// A text at a fixed place on the screen.
struct PlacedText {
  std::int16_t x;
  std::int16_t y;
  ScreenText text;
};

constexpr std::int16_t kBackground = 7;
constexpr std::int16_t kFrameColor = 8;
constexpr std::int16_t kTitleColor = 1;

// The frame is drawn from single box characters. Its edges repeat one character at every
// pixel step, so that the overlapping cells make one continuous line.
constexpr ScreenText kHorizontal = "─";
constexpr ScreenText kVertical = "│";
constexpr std::int16_t kLeftX = 0;
constexpr std::int16_t kRightX = 632;
constexpr std::int16_t kTopY = 0;
constexpr std::int16_t kTitleRuleY = 16;
constexpr std::int16_t kBottomY = 461;
constexpr std::int16_t kAcrossFirstX = 8;
constexpr std::int16_t kAcrossLastX = 629;
constexpr std::int16_t kDownFirstY = 24;
constexpr std::int16_t kDownLastY = 457;

constexpr std::array<PlacedText, 2> kTopCorners = {{{kLeftX, kTopY, "┌"}, {kRightX, kTopY, "┐"}}};
constexpr std::array<PlacedText, 4> kTitleRowEnds = {{
    {kLeftX, 8, "│"},
    {kRightX, 8, "│"},
    {kLeftX, kTitleRuleY, "├"},
    {kRightX, kTitleRuleY, "┤"},
}};
constexpr std::array<PlacedText, 2> kBottomCorners = {
    {{kLeftX, kBottomY, "└"}, {kRightX, kBottomY, "┘"}}};

// The key indicator: three light grey cells that break the bottom edge, and the brackets
// around the middle one, one pixel lower, where the key loop shows the last key.
constexpr std::int16_t kCellLeft = kKeyCellX - 8;
constexpr std::int16_t kCellRight = kKeyCellX + 8;
constexpr std::array<PlacedText, 3> kIndicatorGap = {{
    {kKeyCellX, kBottomY, "─"},
    {kCellLeft, kBottomY, "─"},
    {kCellRight, kBottomY, "─"},
}};
constexpr std::array<PlacedText, 2> kIndicatorBrackets = {
    {{kCellLeft, kKeyCellY, "["}, {kCellRight, kKeyCellY, "]"}}};

// The font has no carons: four dots over each c of the title join into a small v.
constexpr std::array<PlacedText, 9> kTitle = {{
    {160, 8, "Hlavní menu casopisu Plamen(císlo 2): "},
    {254, 2, "."},
    {257, 2, "."},
    {256, 3, "."},
    {255, 3, "."},
    {382, 2, "."},
    {385, 2, "."},
    {383, 3, "."},
    {384, 3, "."},
}};

// A button: a yellow box of three rows, a red label inside and its hotkey letter in green
// over the same letter of the label.
struct HotkeyButton {
  std::int16_t box_x;
  std::int16_t box_y;
  ScreenText label;
  std::int16_t label_x;
  std::size_t letter;  // the hotkey's position in the label
};

constexpr std::int16_t kBoxColor = 14;
constexpr std::int16_t kLabelColor = 4;
constexpr std::int16_t kLetterColor = 2;
constexpr std::array<ScreenText, 3> kBoxRows = {"┌─────────┐", "│         │", "└─────────┘"};

constexpr std::array<HotkeyButton, 14> kButtons = {{
    {10, 30, "Informace", 18, 0},
    {98, 30, "Redakce", 114, 0},
    {186, 30, "Bublinky", 198, 0},
    {275, 30, "Recenze", 290, 1},
    {364, 30, "Budoucnost", 369, 1},
    {453, 30, "Obsah CD", 465, 0},
    {542, 30, "Ukonceni", 554, 1},
    {10, 54, "Nastaveni", 18, 0},
    {98, 54, "Hardware", 110, 0},
    {186, 54, "St. cisla", 194, 0},
    {275, 54, "Inzerce", 291, 2},
    {364, 54, "Ctenári", 380, 0},
    {453, 54, "Dopisy", 473, 0},
    {542, 54, "0 - Nic", 558, 0},
}};

// The logo: three rows of large stars, then rows of character art at size 2, 8 pixels apart
// so that each overlaps the lower half of the one above. The art rows are wider than the
// screen and are cut at its right edge.
constexpr std::int16_t kLogoX = 8;
constexpr std::int16_t kStarSize = 13;
constexpr std::int16_t kStarColor = 4;
constexpr std::int16_t kArtSize = 2;
constexpr std::int16_t kArtColor = 9;

constexpr ScreenText kStars = "******";
constexpr std::array<PlacedText, 3> kStarRows = {{
    {kLogoX, 100, kStars},
    {kLogoX, 150, kStars},
    {kLogoX, 200, kStars},
}};

constexpr ScreenText blanks(std::size_t n) {
  return screen::repeat(n, " ");
}
constexpr ScreenText ats(std::size_t n) {
  return screen::repeat(n, "@");
}
constexpr ScreenText light(std::size_t n) {
  return screen::repeat(n, "░");
}
constexpr ScreenText medium(std::size_t n) {
  return screen::repeat(n, "▒");
}
constexpr ScreenText dark(std::size_t n) {
  return screen::repeat(n, "▓");
}

// A row of the teeth at the foot of the logo: runs of @ with light-shade wedges between them,
// each wedge with two blanks either side, and a medium-shade tail.
constexpr ScreenText teeth_row(std::size_t lead_blanks, std::size_t outer, std::size_t middle,
                               std::size_t wedge, std::size_t tail_medium) {
  ScreenText row = blanks(lead_blanks) + ats(outer) + blanks(2) + light(wedge) + blanks(2) +
                   ats(middle) + blanks(2) + light(wedge) + blanks(2) + ats(middle);
  if (tail_medium > 0) row += blanks(2) + medium(tail_medium);
  return row;
}

constexpr std::array<PlacedText, 18> kArtRows = {{
    {kLogoX, 264, medium(42)},
    {kLogoX, 272, light(42)},
    {kLogoX, 280, dark(42)},
    {kLogoX, 288, screen::repeat(42, "*")},
    {kLogoX, 296, ats(42)},
    {kLogoX, 304, "    P     L     A     M     E     N       "},
    {kLogoX, 312, medium(42)},
    {kLogoX, 320, light(42)},
    {kLogoX, 328, dark(42)},
    {kLogoX, 336, "L A M E N     P L A M E N     P L A M E N"},
    {kLogoX, 344, ats(10) + blanks(3) + ats(13) + blanks(3) + ats(13)},
    {kLogoX, 352, teeth_row(0, 9, 11, 1, 0)},
    {kLogoX, 360, teeth_row(0, 8, 9, 3, 0)},
    {kLogoX, 368, teeth_row(0, 7, 7, 5, 1)},
    {kLogoX, 376, teeth_row(1, 5, 5, 7, 2)},
    {kLogoX, 384, teeth_row(2, 3, 3, 9, 3)},
    {kLogoX, 392, medium(1) + blanks(2) + teeth_row(0, 1, 1, 11, 4)},
    {kLogoX, 400, dark(42)},
}};

void draw_placed(std::span<const PlacedText> texts) {
  for (const PlacedText& t : texts) screen::out_text_xy(t.x, t.y, t.text);
}

void draw_across(std::int16_t y) {
  for (std::int16_t x = kAcrossFirstX; x <= kAcrossLastX; ++x)
    screen::out_text_xy(x, y, kHorizontal);
}

void draw_down(std::int16_t x) {
  for (std::int16_t y = kDownFirstY; y <= kDownLastY; ++y) screen::out_text_xy(x, y, kVertical);
}

void draw_button(const HotkeyButton& b) {
  screen::set_color(kBoxColor);
  for (std::size_t row = 0; row < kBoxRows.size(); ++row) {
    screen::out_text_xy(b.box_x, static_cast<std::int16_t>(b.box_y + 8 * row), kBoxRows[row]);
  }
  const auto label_y = static_cast<std::int16_t>(b.box_y + 8);
  screen::set_color(kLabelColor);
  screen::out_text_xy(b.label_x, label_y, b.label);
  screen::set_color(kLetterColor);
  screen::out_text_xy(static_cast<std::int16_t>(b.label_x + 8 * b.letter), label_y,
                      ScreenText::of_byte(b.label[b.letter]));
}

}  // namespace

void draw_main_menu() {
  screen::reset_screen();
  screen::set_text_size(1);
  screen::set_bk_color(kBackground);
  screen::set_color(kFrameColor);

  draw_placed(kTopCorners);
  draw_across(kTopY);
  draw_placed(kTitleRowEnds);
  draw_down(kLeftX);
  draw_down(kRightX);
  draw_placed(kBottomCorners);
  draw_across(kBottomY);

  screen::set_color(kBackground);
  draw_placed(kIndicatorGap);
  screen::set_color(kTitleColor);
  draw_placed(kIndicatorBrackets);

  screen::set_color(kFrameColor);
  draw_across(kTitleRuleY);

  screen::set_color(kTitleColor);
  draw_placed(kTitle);

  for (const HotkeyButton& b : kButtons) draw_button(b);

  screen::set_text_size(kStarSize);
  screen::set_color(kStarColor);
  draw_placed(kStarRows);

  screen::set_text_size(kArtSize);
  screen::set_color(kArtColor);
  draw_placed(kArtRows);

  screen::set_text_size(1);
  screen::set_color(2);
}

}  // namespace app
