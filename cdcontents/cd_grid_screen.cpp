/*
 * Draws the fixed parts of the CD grid from rows of box characters built at compile time, and
 * offers the item rows as choices. After the screen is reset, the frames come first, then
 * headings, keys and labels, then the help text, each in its own colour. Positions come from
 * item_row_y and from character columns of 8 pixels counted from kLeftX, so the frame strings, the
 * padding in the key rows and the item table must agree. Spaces leave the pixels under them alone,
 * which lets several texts share one row.
 */
#include "cdcontents/cd_grid_screen.h"

#include <array>

#include "cdcontents/cd_items.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace cdcontents {

namespace {

using screen::box_row;
using screen::repeat;
using screen::ScreenText;

constexpr screen::Color kFrameColor = screen::Color::kDarkGray;
constexpr screen::Color kHeadingColor = screen::Color::kLightGreen;
constexpr screen::Color kKeyColor = screen::Color::kLightCyan;
constexpr screen::Color kLabelColor = screen::Color::kWhite;
constexpr screen::Color kHelpColor = screen::Color::kLightGray;
constexpr std::int16_t kLeftX = 1;
constexpr std::int16_t kHelpX = 252;
constexpr std::int16_t kHelpY = 12;

// Every row of the grid box ends with the empty inside of the help box beside it.
constexpr ScreenText kHelpSide = repeat(46, " ") + ScreenText("║");
// The grid part is 31 characters: the 30 of the grid box and the left edge of the help box. With
// the 46 spaces and the right edge the row is 78 wide, like the top edges and the description box.
constexpr ScreenText grid_row(const ScreenText& grid) {
  return grid + kHelpSide;
}

constexpr ScreenText kGridTop = box_row("╔", "═", 28, "╗");
constexpr ScreenText kTopEdges = kGridTop + box_row("╔", "═", 46, "╗");
constexpr ScreenText kHeaderTop = grid_row("║┌────────┐┌───┬─────┐┌─────┐║║");
constexpr ScreenText kHeaderRow = grid_row("║│        ││   │     ││     │║║");
constexpr ScreenText kHeaderBottom = grid_row("║├────────┤├───┼─────┤├─┬─┬─┤║║");
constexpr ScreenText kItemRow = grid_row("║│        ││   │     ││ │ │ │║║");
constexpr ScreenText kBetweenRow = grid_row("║├────────┤├───┼─────┤├─┼─┼─┤║║");
constexpr ScreenText kGridBottom = grid_row("║└────────┘└───┴─────┘└─┴─┴─┘║║");
constexpr ScreenText kBottomEdges = box_row("╚", "═", 28, "╝") + box_row("╚", "═", 46, "╝");
constexpr ScreenText kBoxTop = box_row("╔", "═", 76, "╗");
constexpr ScreenText kBoxSide = box_row("║", " ", 76, "║");
constexpr ScreenText kBoxBottom = box_row("╚", "═", 76, "╝");

// Drawn over kHeaderRow, so the spaces must place each word within its header cell.
constexpr ScreenText kColumnHeadings = "  Polozka:  Ins Prep:  Stav:";

// A line may hold 45 characters at most: from x 252 they end at x 611, while the help box's right
// edge starts at 617 and a 46th character would run into it.
constexpr std::array<ScreenText, 21> kHelpPanel = {
    "Co naleznete v adresári Plamen na Trend CD",
    "Tahle rubrika vám ukáze, co vsechno jsme pro",
    "vás nahráli na Trend CD: hry, mapy, texty,",
    "obrázky a zdrojáky. Kazdé prístí císlo vám",
    "prinese bud více programu, nebo více kvality",
    "- a kdyz se nám zadarí, tak treba i obojí.",
    "Tak hurá na vec, milí ctenári!",
    repeat(45, "*"),
    "Ale jak se toto menu ovládá? Jednoduse. Dve",
    "velká okna:1 vypisuje jen tyto informace a to",
    "dole popisuje práve vybrany objekt. Objekty",
    "vybíráte císly 1-9-0 a teckou (.) a tyto ob-",
    "jekty muzete instalovat na vás HDD do adresá-",
    "re C:\\OBSAHCD\\.. a patricnych podadresáru...",
    "Vedle polozek se postupne rozsvecuji 3 písme-",
    "na: N - neaktivní polozka, I - polozka se in-",
    "staluje a C - polozka se cte. Pri zeleném (",
    "rozsvíceném ) I se nedá pracovat...",
    "Toto menu opustíte klávesou hvezdicky (*).",
    "Instalace objektu je klávesami Q-P a A...",
    "Jakákoliv jiná klávesa vypne funkci Ctení.",
};

constexpr std::int16_t kGridFirstY = 32;
// Row 192 is item_row_y(11), the last item's row. Another item would need this limit and all the
// rows below it moved down.
constexpr std::int16_t kGridLastY = 192;
constexpr std::int16_t kBoxFirstY = 224;
constexpr std::int16_t kBoxLastY = 440;

// The inside of the description box, every row between its top and bottom edges.
constexpr std::int16_t kBlankX = 8;
// Full blocks are used because spaces would not erase anything. From x 8, 76 of them reach x 615
// and stop short of the right edge, which starts at 617.
constexpr ScreenText kBlankRow = repeat(76, "█");

// Built at compile time from the same table as the drawing, so rows, labels and keys cannot drift
// apart. The label pointers refer to kCdItems, which lives as long as the program.
constexpr auto kItemChoices = [] {
  std::array<screen::Choice, kItemCount> choices{};
  for (std::size_t n = 1; n <= kItemCount; ++n) {
    const CdItem& item = kCdItems[n - 1];
    const std::int16_t y = item_row_y(n);
    choices[n - 1] = {kLeftX,
                      static_cast<std::int16_t>(y - screen::kRowStep / 2),
                      screen::text_width(kGridTop),
                      2 * screen::kRowStep,
                      kLeftX,
                      y,
                      &item.grid_label,
                      item.read_key};
  }
  return choices;
}();

void draw_frames() {
  screen::set_color(kFrameColor);
  // The top edge starts at y 1, so its last pixel line shares y 8 with the row below; the other
  // frame rows lie 8 pixels apart.
  screen::out_text_xy(kLeftX, 1, kTopEdges);
  screen::out_text_xy(kLeftX, 8, kHeaderTop);
  screen::out_text_xy(kLeftX, 16, kHeaderRow);
  screen::out_text_xy(kLeftX, 24, kHeaderBottom);
  // 21 rows from 32 to 192: y 32, 48 and so on are the 11 item rows, and y 40, 56 and so on the 10
  // separators.
  for (std::int16_t y = kGridFirstY; y <= kGridLastY; y = static_cast<std::int16_t>(y + 8)) {
    // The item rows lie 16 pixels apart, with a separator row between each two.
    screen::out_text_xy(kLeftX, y, (y - kGridFirstY) % 16 == 0 ? kItemRow : kBetweenRow);
  }
  screen::out_text_xy(kLeftX, 200, kGridBottom);
  screen::out_text_xy(kLeftX, 208, kBottomEdges);
  screen::out_text_xy(kLeftX, 216, kBoxTop);
  screen::draw_repeated(kLeftX, kBoxFirstY, kBoxLastY, kBoxSide);
  screen::out_text_xy(kLeftX, 448, kBoxBottom);
}

void draw_item_cells() {
  screen::set_color(kHeadingColor);
  screen::out_text_xy(kLeftX, 16, kColumnHeadings);
  screen::set_color(kKeyColor);
  for (std::size_t n = 1; n <= kItemCount; ++n) {
    const CdItem& item = kCdItems[n - 1];
    // The install key lands in column 13, the middle of the three-wide cell, and the read key in
    // column 18, the middle of the five-wide one. A change to kItemRow's columns must be matched
    // here.
    const ScreenText keys = repeat(13, " ") + ScreenText::of_byte(item.install_key) +
                            repeat(4, " ") + ScreenText::of_byte(item.read_key);
    screen::out_text_xy(kLeftX, item_row_y(n), keys);
  }
  screen::set_color(kLabelColor);
  // A second pass over the items, so that the colour is set once for all keys and once for all
  // labels.
  for (std::size_t n = 1; n <= kItemCount; ++n) {
    screen::out_text_xy(kLeftX, item_row_y(n), kCdItems[n - 1].grid_label);
  }
}

void draw_help_panel() {
  screen::draw_lines(kHelpX, kHelpY, kHelpColor, kHelpPanel);
}

}  // namespace

void draw_cd_grid_screen() {
  // The reset has to come before the drawing, which sets only the pixels of its glyphs and relies
  // on an empty screen.
  screen::reset_screen();
  draw_frames();
  draw_item_cells();
  draw_help_panel();
}

// The span refers to a constant of static storage, so callers may keep it.
std::span<const screen::Choice> cd_grid_choices() {
  return kItemChoices;
}

void blank_description_area() {
  screen::set_color(screen::Color::kBlack);
  screen::draw_repeated(kBlankX, kBoxFirstY, kBoxLastY, kBlankRow);
}

}  // namespace cdcontents
