#include "app/main_menu_screen.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/screens.h"
#include "screen/kernel/graphics.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace app {

using screen::ScreenText;
using screen::TextRow;

namespace {

constexpr screen::Color kBackground = screen::Color::kLightGray;
constexpr screen::Color kFrameColor = screen::Color::kDarkGray;
constexpr screen::Color kTitleColor = screen::Color::kBlue;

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

constexpr std::array<TextRow, 2> kTopCorners = {
    {{kFrameColor, kLeftX, kTopY, "┌"}, {kFrameColor, kRightX, kTopY, "┐"}}};
constexpr std::array<TextRow, 4> kTitleRowEnds = {{
    {kFrameColor, kLeftX, 8, "│"},
    {kFrameColor, kRightX, 8, "│"},
    {kFrameColor, kLeftX, kTitleRuleY, "├"},
    {kFrameColor, kRightX, kTitleRuleY, "┤"},
}};
constexpr std::array<TextRow, 2> kBottomCorners = {
    {{kFrameColor, kLeftX, kBottomY, "└"}, {kFrameColor, kRightX, kBottomY, "┘"}}};

// The key indicator: three light grey cells that break the bottom edge, and the brackets
// around the middle one, one pixel lower, where the key loop shows the last key.
constexpr std::int16_t kCellLeft = kKeyCellX - 8;
constexpr std::int16_t kCellRight = kKeyCellX + 8;
constexpr std::array<TextRow, 3> kIndicatorGap = {{
    {kBackground, kKeyCellX, kBottomY, "─"},
    {kBackground, kCellLeft, kBottomY, "─"},
    {kBackground, kCellRight, kBottomY, "─"},
}};
constexpr std::array<TextRow, 2> kIndicatorBrackets = {
    {{kTitleColor, kCellLeft, kKeyCellY, "["}, {kTitleColor, kCellRight, kKeyCellY, "]"}}};

// The font has no carons: four dots over each c of the title join into a small v.
constexpr std::array<TextRow, 9> kTitle = {{
    {kTitleColor, 160, 8, "Hlavní menu casopisu Plamen(císlo 2): "},
    {kTitleColor, 254, 2, "."},
    {kTitleColor, 257, 2, "."},
    {kTitleColor, 256, 3, "."},
    {kTitleColor, 255, 3, "."},
    {kTitleColor, 382, 2, "."},
    {kTitleColor, 385, 2, "."},
    {kTitleColor, 383, 3, "."},
    {kTitleColor, 384, 3, "."},
}};

constexpr screen::Color kBoxColor = screen::Color::kYellow;
constexpr screen::Color kLabelColor = screen::Color::kRed;
constexpr screen::Color kLetterColor = screen::Color::kGreen;
constexpr std::array<ScreenText, 3> kBoxRows = {"┌─────────┐", "│         │", "└─────────┘"};

// The buttons of the screens in the list, row by row from the top and each row from the left,
// in the order in which they are drawn.
constexpr std::array<MenuButton, kMenuScreenCount> kButtons = [] {
  std::array<MenuButton, kMenuScreenCount> buttons{};
  for (std::size_t i = 0; i < kMenuScreenCount; ++i) {
    MenuButton b = kMenuScreens[i]->button;
    std::size_t at = i;
    for (; at > 0 && (buttons[at - 1].box_y > b.box_y ||
                      (buttons[at - 1].box_y == b.box_y && buttons[at - 1].box_x > b.box_x));
         --at) {
      buttons[at] = buttons[at - 1];
    }
    buttons[at] = b;
  }
  return buttons;
}();

// The label's row: the middle one of its box.
constexpr std::int16_t label_y(const MenuButton& b) {
  return static_cast<std::int16_t>(b.box_y + screen::kRowStep);
}

constexpr std::uint8_t lower_case(std::uint8_t c) {
  return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
}

constexpr auto kButtonChoices = [] {
  std::array<screen::Choice, kButtons.size()> choices{};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const MenuButton& b = kButtons[i];
    choices[i] = {b.box_x,
                  b.box_y,
                  screen::text_width(kBoxRows[0]),
                  static_cast<std::int16_t>(kBoxRows.size() * screen::kRowStep),
                  b.label_x,
                  label_y(b),
                  &b.label,
                  lower_case(b.label[b.letter])};
  }
  return choices;
}();

// The logo: three rows of large stars, then rows of character art at size 2, 8 pixels apart
// so that each overlaps the lower half of the one above. The art rows are wider than the
// screen and are cut at its right edge.
constexpr std::int16_t kStarSize = 13;
constexpr screen::Color kStarColor = screen::Color::kRed;
constexpr std::int16_t kArtSize = kLogoArtSize;
constexpr screen::Color kArtColor = screen::Color::kLightBlue;

constexpr ScreenText kStars = "******";
constexpr std::array<TextRow, 3> kStarRows = {{
    {kStarColor, kLogoX, 100, kStars},
    {kStarColor, kLogoX, 150, kStars},
    {kStarColor, kLogoX, 200, kStars},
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

constexpr std::array<TextRow, 18> kArtRows = {{
    {kArtColor, kLogoX, 264, medium(42)},
    {kArtColor, kLogoX, 272, light(42)},
    {kArtColor, kLogoX, 280, dark(42)},
    {kArtColor, kLogoX, 288, screen::repeat(42, "*")},
    {kArtColor, kLogoX, 296, ats(42)},
    {kArtColor, kLogoX, 304, "    P     L     A     M     E     N       "},
    {kArtColor, kLogoX, 312, medium(42)},
    {kArtColor, kLogoX, 320, light(42)},
    {kArtColor, kLogoX, 328, dark(42)},
    {kArtColor, kLogoX, 336, "L A M E N     P L A M E N     P L A M E N"},
    {kArtColor, kLogoX, 344, ats(10) + blanks(3) + ats(13) + blanks(3) + ats(13)},
    {kArtColor, kLogoX, 352, teeth_row(0, 9, 11, 1, 0)},
    {kArtColor, kLogoX, 360, teeth_row(0, 8, 9, 3, 0)},
    {kArtColor, kLogoX, 368, teeth_row(0, 7, 7, 5, 1)},
    {kArtColor, kLogoX, 376, teeth_row(1, 5, 5, 7, 2)},
    {kArtColor, kLogoX, 384, teeth_row(2, 3, 3, 9, 3)},
    {kArtColor, kLogoX, 392, medium(1) + blanks(2) + teeth_row(0, 1, 1, 11, 4)},
    {kArtColor, kLogoX, 400, dark(42)},
}};
static_assert(kArtRows.front().y == kLogoArtTopY && kArtRows.back().y == kLogoArtBottomY);

void draw_across(std::int16_t y) {
  for (std::int16_t x = kAcrossFirstX; x <= kAcrossLastX; ++x)
    screen::out_text_xy(x, y, kHorizontal);
}

void draw_down(std::int16_t x) {
  for (std::int16_t y = kDownFirstY; y <= kDownLastY; ++y) screen::out_text_xy(x, y, kVertical);
}

void draw_button(const MenuButton& b) {
  screen::draw_lines(b.box_x, b.box_y, kBoxColor, kBoxRows);
  screen::set_color(kLabelColor);
  screen::out_text_xy(b.label_x, label_y(b), b.label);
  screen::set_color(kLetterColor);
  screen::out_text_xy(static_cast<std::int16_t>(b.label_x + 8 * b.letter), label_y(b),
                      ScreenText::of_byte(b.label[b.letter]));
}

}  // namespace

std::span<const screen::Choice> main_menu_choices() {
  return kButtonChoices;
}

void draw_main_menu() {
  screen::reset_screen();
  screen::set_text_size(1);
  screen::set_bk_color(kBackground);
  // The corners set the frame's colour; its edges and row ends are drawn in it.
  screen::draw_text_rows(kTopCorners);
  draw_across(kTopY);
  screen::draw_text_rows(kTitleRowEnds, kFrameColor);
  draw_down(kLeftX);
  draw_down(kRightX);
  screen::draw_text_rows(kBottomCorners, kFrameColor);
  draw_across(kBottomY);

  screen::draw_text_rows(kIndicatorGap);
  screen::draw_text_rows(kIndicatorBrackets);

  screen::set_color(kFrameColor);
  draw_across(kTitleRuleY);

  screen::draw_text_rows(kTitle);

  for (const MenuButton& b : kButtons) draw_button(b);

  screen::set_text_size(kStarSize);
  screen::draw_text_rows(kStarRows);

  screen::set_text_size(kArtSize);
  screen::draw_text_rows(kArtRows);

  screen::set_text_size(1);
  screen::set_color(screen::Color::kGreen);
}

}  // namespace app
