/*
 * Draws the hardware rubric's screen and runs its key loop. The unchanging part is drawn once on
 * entry; after that each accepted key changes hardware_selection in the shared globals, and the
 * next pass blanks the three changing areas and draws them again from kHardwareItems. The drawing
 * order matters throughout, because later text is laid over earlier text and some helpers draw in
 * whatever colour is current. The same item table also yields the list of choices, which
 * translates a chosen item into the keys that the loop understands.
 */
#include "menus/hardware_selector.h"

#include <array>

#include "menus/hardware_items.h"
#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace menus {

using screen::Color;

namespace {

using screen::box_row;
using screen::draw_repeated;
using screen::draw_text_rows;
using screen::repeat;
using screen::ScreenText;
using screen::TextRow;

constexpr screen::Color kBackground = screen::Color::kDarkGray;
constexpr screen::Color kFrameColor = screen::Color::kWhite;
constexpr screen::Color kSelectedColor = screen::Color::kLightGreen;
constexpr screen::Color kListBoxColor = screen::Color::kLightGray;
constexpr screen::Color kHighlightColor = screen::Color::kLightMagenta;
constexpr std::int16_t kTopItem = 3;

// A box top with a caption slot: before dashes, "(", gap blanks, ")", after dashes.
constexpr ScreenText captioned_top(std::size_t before, std::size_t gap, std::size_t after) {
  // The row is before + gap + after + 4 characters wide, so to match a box with 20 inner columns
  // the three must add up to 18, as 4 + 9 + 5 does. The gap has the length of the caption that is
  // drawn into it later.
  return ScreenText("┌") + repeat(before, "─") + ScreenText("(") + repeat(gap, " ") +
         ScreenText(")") + repeat(after, "─") + ScreenText("┐");
}
constexpr ScreenText kIndent = "    ";
constexpr ScreenText kGap = "  ";
constexpr ScreenText kInfoBoxSide = box_row("│", " ", 20, "│");
constexpr ScreenText kInfoBoxBottom = box_row("└", "─", 20, "┘");

// The header band, the help line in its red box, the three info header boxes with their
// headings, and the top of the description box; drawn after the frame.
constexpr std::array<TextRow, 15> kStaticRows = {{
    {kFrameColor, 1, 1, box_row("┌", "─", 77, "┐")},
    {kFrameColor, 1, 8, box_row("│", " ", 77, "│")},
    {kFrameColor, 1, 16, box_row("├", "─", 77, "┤")},
    {kFrameColor, 1, 461, box_row("└", "─", 77, "┘")},
    {Color::kRed, 8, 283, box_row("┌", "─", 75, "┐")},
    {Color::kRed, 8, 291, box_row("│", " ", 75, "│")},
    {Color::kRed, 8, 299, box_row("└", "─", 75, "┘")},
    {Color::kLightCyan, 16, 291,
     "Pohyb v menu: kurzorové sipky nahoru (H) a dolu (P) a ukoncení klávesou (0)"},
    {Color::kYellow, 7, 315,
     kIndent + captioned_top(4, 9, 5) + kGap + captioned_top(5, 6, 7) + kGap +
         captioned_top(3, 11, 4)},
    {Color::kYellow, 7, 323, kIndent + kInfoBoxSide + kGap + kInfoBoxSide + kGap + kInfoBoxSide},
    {Color::kYellow, 7, 331,
     kIndent + kInfoBoxBottom + kGap + kInfoBoxBottom + kGap + kInfoBoxBottom},
    {Color::kLightRed, 87, 315, "Hodnocení"},
    {Color::kLightRed, 287, 315, "Jméno:"},
    {Color::kLightRed, 463, 315, "Recenzoval:"},
    {Color::kBrown, 8, 341, captioned_top(22, 27, 24)},
}};
// Checks by index that each box row is as wide as its neighbours: 4 + 22 + 2 + 22 + 2 + 22 = 74
// for the info boxes and 77 for the description box. Inserting a row above these shifts the
// indices.
static_assert(kStaticRows[8].text.size() == 74 && kStaticRows[9].text.size() == 74 &&
              kStaticRows[10].text.size() == 74 && kStaticRows[14].text.size() == 77);

constexpr ScreenText kDescriptionSide = box_row("│", " ", 75, "│");
constexpr std::int16_t kDescriptionX = 16;
constexpr std::int16_t kDescriptionFirstY = 349;
constexpr std::int16_t kDescriptionLastY = 445;
constexpr std::array<TextRow, 2> kDescriptionFoot = {{
    {Color::kBrown, 8, 453, box_row("└", "─", 75, "┘")},
    {Color::kLightBlue, 199, 341, "Recenzovany objektovy popis"},
}};
constexpr TextRow kTitle = {Color::kLightBlue, 263, 8, "Menu Hardware:"};

// The three changing areas, overpainted in the background colour.
constexpr ScreenText kDescriptionBlank = repeat(75, "█");
constexpr std::int16_t kListX = 231;
constexpr std::int16_t kListFirstY = 32;
constexpr std::int16_t kListLastY = 120;
// Full blocks are needed here, since the selector relies on blanks leaving what is under them. 24
// cells cover the 22-cell boxes with two to spare.
constexpr ScreenText kListBlank = repeat(24, "█");
constexpr std::int16_t kInfoX = 7;
constexpr std::int16_t kInfoY = 323;
// Blocks only over columns 5-24, 29-48 and 53-72, the insides of the three boxes; the blanks
// between them spare the yellow sides, which are not redrawn with the panels.
constexpr ScreenText kInfoBlank = repeat(5, " ") + repeat(20, "█") + repeat(4, " ") +
                                  repeat(20, "█") + repeat(4, " ") + repeat(20, "█");

// A box of the item list: its top, middle and bottom rows, drawn down from its top.
using ListBox = std::array<ScreenText, 3>;
constexpr ListBox kItemBox = {box_row("┌", "─", 20, "┐"), box_row("│", " ", 20, "│"),
                              box_row("└", "─", 20, "┘")};
constexpr ListBox kHighlightBox = {box_row("╔", "═", 20, "╗"), box_row("║", " ", 20, "║"),
                                   box_row("╚", "═", 20, "╝")};

// One entry for each pair of chosen item and highlighted item, 4 * 4, plus the help line, which
// makes 17. The highlighted item's box_top and the double-lined top row tell which position of the
// highlight an entry belongs to.
constexpr auto kSelectorChoices = [] {
  constexpr std::size_t kItems = kHardwareItems.size();
  std::array<screen::Choice, kItems * kItems + 1> choices{};
  std::size_t n = 0;
  for (std::size_t item = 0; item < kItems; ++item) {
    for (std::size_t highlighted = 0; highlighted < kItems; ++highlighted) {
      // Each H moves the highlight one item on, each P one back.
      const std::uint8_t key = item > highlighted ? 'H' : item < highlighted ? 'P' : 0;
      // The smaller index is subtracted from the larger, as the unsigned difference would
      // otherwise wrap. Choosing item 1 while 3 is highlighted gives 'P' with 2 steps; choosing
      // the highlighted item gives key 0 and 0 steps.
      const std::size_t steps = item > highlighted ? item - highlighted : highlighted - item;
      choices[n++] = {kListX,
                      kHardwareItems[item].box_top,
                      screen::text_width(kItemBox[0]),
                      static_cast<std::int16_t>(kItemBox.size() * screen::kRowStep),
                      kListX,
                      kHardwareItems[highlighted].box_top,
                      &kHighlightBox[0],
                      key,
                      static_cast<std::uint8_t>(steps)};
    }
  }
  // Row 7 of kStaticRows is the help line, so this index must follow it if rows are inserted
  // before it.
  choices[n] = screen::row_choice(kStaticRows[7], '0');
  return choices;
}();

// Blanks the changing areas and draws them again for the current selection.
void redraw_hardware_panels() {
  blank_hardware_panels();
  const HardwareItem& selected =
      kHardwareItems[static_cast<std::size_t>(screen::globals().hardware_selection)];
  screen::set_color(kSelectedColor);
  screen::out_text_xy(kInfoX, kInfoY, selected.info_row);
  screen::draw_lines(kDescriptionX, kDescriptionFirstY, selected.description);
  screen::set_color(kListBoxColor);
  for (int i = kTopItem; i >= 0; --i) {
    screen::draw_lines(kListX, kHardwareItems[i].box_top, kItemBox);
  }
  screen::set_color(kSelectedColor);
  for (int i = kTopItem; i >= 0; --i) {
    screen::out_text_xy(kHardwareItems[i].label_x, kHardwareItems[i].label_y,
                        kHardwareItems[i].label);
  }
  screen::set_color(kHighlightColor);
  // Drawn last, over the single-lined box in the same place. Its middle row has blanks across the
  // label, which stays visible because blanks paint nothing.
  screen::draw_lines(kListX, selected.box_top, kHighlightBox);
}

}  // namespace

std::span<const screen::Choice> hardware_selector_choices() {
  return kSelectorChoices;
}

void draw_hardware_screen() {
  screen::reset_screen();
  screen::draw_page_frame(kBackground, kFrameColor);
  screen::set_bk_color(kBackground);
  screen::set_color(kFrameColor);
  draw_text_rows(kStaticRows);
  // draw_repeated takes no colour, so the sides depend on the colour left by the rows before them;
  // the last static row is the brown top of this same box.
  draw_repeated(8, kDescriptionFirstY, kDescriptionLastY, kDescriptionSide);
  draw_text_rows(kDescriptionFoot);
}

void blank_hardware_panels() {
  // The background colour is still current on return, so a caller must set another before drawing
  // text.
  screen::set_color(kBackground);
  draw_repeated(kDescriptionX, kDescriptionFirstY, kDescriptionLastY, kDescriptionBlank);
  draw_repeated(kListX, kListFirstY, kListLastY, kListBlank);
  screen::out_text_xy(kInfoX, kInfoY, kInfoBlank);
}

// The highlighted item is set to the top on every entry.
void run_hardware_selector() {
  std::int16_t& hardware_selection = screen::globals().hardware_selection;
  hardware_selection = kTopItem;
  draw_hardware_screen();
  // The title is not part of draw_hardware_screen, so other callers of that function get the
  // screen without it.
  draw_text_rows({&kTitle, 1});
  for (;;) {
    redraw_hardware_panels();
    std::uint8_t key = 0;
    // Keys other than '0', 'H' and 'P' are dropped without a redraw. 'H' and 'P' are the DOS scan
    // codes of cursor up and down, and typing the capital letters has the same effect.
    do {
      screen::show_mouse_pointer();
      key = screen::read_key();
      if (key == '0') return;
    } while (key != 'H' && key != 'P');
    // The limits keep the selection within 0 to 3, the valid indices of kHardwareItems; at either
    // end the key only causes a redraw. They must change along with the number of items.
    if (key == 'H' && hardware_selection <= 2) ++hardware_selection;
    if (key == 'P' && hardware_selection >= 1) --hardware_selection;
  }
}

}  // namespace menus
