/*
 * Draws the editorial submenu from one table of coloured text rows and runs it. The four choices
 * for a touch or click are taken from rows of that same table, so their place and digit follow the
 * text drawn, while the switch in run_editorial_menu() lists the digits again and has to agree
 * with them. A page opened from here comes back to the loop, which draws the menu anew; the key 1
 * ends it.
 */
#include "menus/editorial_menu.h"

#include <array>

#include "screen/dos/console.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace menus {

using screen::Color;

namespace {

using screen::box_row;
using screen::repeat;
using screen::ScreenText;
using screen::TextRow;

constexpr screen::Color kBackground = screen::Color::kDarkGray;
constexpr screen::Color kFrameColor = screen::Color::kWhite;

// The introduction box: 75 characters of text between its sides.
constexpr std::size_t kIntroWidth = 75;
// With its two sides a row has 77 characters, as many as the box's top and bottom rows, so the
// right side lines up: from x = 8 it ends at 8 + 77 * 8 = 624.
constexpr ScreenText intro_row(const ScreenText& text) {
  return ScreenText("│") + screen::pad_to(text, kIntroWidth) + ScreenText("│");
}
constexpr std::array<ScreenText, 5> kIntroText = {
    "Do této rubriky patrí vse, co se nevejde jinam: jak zít, jak se ucit a jak",
    "se u toho jeste bavit. Najdete tu nase nové hodnocení, hry, u kterych",
    "presedíme noci, a predstavení celé redakce. Dalsí textové soubory, na které",
    "uz na obrazovce nezbylo místo, lezí v adresári REDAKCE datového archivu",
    "Plamdata. Ctete je treba v Norton Commanderu klávesou F3. Hezké ctení!",
};
// A line of more than 75 characters has no room between the sides, so it stops the build.
static_assert(screen::lines_fit(kIntroText, kIntroWidth) && screen::font_letters_only(kIntroText));

constexpr ScreenText kMenuSide = box_row("│║", " ", 27, "║│");

constexpr std::array<TextRow, 30> kMenuRows = {{
    {Color::kLightBlue, 270, 16, "Redakce:"},
    {Color::kLightGray, 8, 32, box_row("┌", "─", 75, "┐")},
    {Color::kLightGray, 8, 40, intro_row(kIntroText[0])},
    {Color::kLightGray, 8, 48, intro_row(kIntroText[1])},
    {Color::kLightGray, 8, 56, intro_row(kIntroText[2])},
    {Color::kLightGray, 8, 64, intro_row(kIntroText[3])},
    {Color::kLightGray, 8, 72, intro_row(kIntroText[4])},
    {Color::kLightGray, 8, 80, box_row("└", "─", 75, "┘")},
    {Color::kYellow, 200, 96, box_row("┌", "─", 29, "┐")},
    {Color::kYellow, 200, 104, box_row("│╔", "═", 27, "╗│")},
    {Color::kYellow, 200, 112, kMenuSide},
    {Color::kYellow, 200, 120, box_row("│╠", "═", 27, "╣│")},
    {Color::kYellow, 200, 128, kMenuSide},
    {Color::kYellow, 200, 136, kMenuSide},
    {Color::kYellow, 200, 144, kMenuSide},
    {Color::kYellow, 200, 152, kMenuSide},
    {Color::kYellow, 200, 160, box_row("│╚", "═", 27, "╝│")},
    {Color::kYellow, 200, 168, box_row("└", "─", 29, "┘")},
    {Color::kWhite, 208, 112, "       Menu Re(d)akce:"},
    {Color::kWhite, 208, 128, " 1 - Návrat do hlavního menu"},
    {Color::kWhite, 208, 136, " 2 - Nové hodnocení casopisu"},
    {Color::kWhite, 208, 144, " 3 - Jaké hry hraje Plamen+s"},
    {Color::kWhite, 208, 152, " 4 - Predstavení clenu QZR+s"},
    {Color::kBlue, 80, 184, box_row(" ┌", "─", 57, "┐")},
    {Color::kBlue, 80, 192, "█│Stisknete jednu z císelnych kláves pro volbu v tomto menu│█"},
    {Color::kBlue, 80, 200, box_row("█└", "─", 57, "┘█")},
    {Color::kBlue, 80, 208, repeat(61, "▀")},
    {Color::kLightRed, 268, 224, repeat(14, "▒")},
    {Color::kLightRed, 268, 232, "▒Vlozte volbu▒"},
    {Color::kLightRed, 268, 240, repeat(14, "▒")},
}};
// The leading blank falls on the left ║ at x = 208 and leaves it visible; the other 27 characters
// fill the inside, which ends at 208 + 28 * 8 = 432, where the right ║ stands.
static_assert(kMenuRows[19].text.size() == 28 && kMenuRows[20].text.size() == 28 &&
              kMenuRows[21].text.size() == 28 && kMenuRows[22].text.size() == 28);
// Both rows have 61 characters, as has the ▀ row under them, so the right edge of the box's shadow
// is straight.
static_assert(kMenuRows[24].text.size() == kMenuRows[25].text.size());

// The four lines of the menu box, each taken by the digit it starts with.
constexpr auto kMenuChoices = [] {
  // The index of the line " 1 - ..." in kMenuRows. A row added or removed above it shifts the
  // lines, and the size checks then fail: the row before the four has 22 characters, the row after
  // them 60.
  constexpr std::size_t kFirstLine = 19;
  std::array<screen::Choice, 4> choices{};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const TextRow& row = kMenuRows[kFirstLine + i];
    // text[0] is the blank over the frame and text[1] the digit, '1' in row 19 up to '4' in row
    // 22.
    choices[i] = screen::row_choice(row, row.text[1]);
  }
  return choices;
}();

}  // namespace

std::span<const screen::Choice> editorial_menu_choices() {
  return kMenuChoices;
}

void draw_editorial_menu() {
  screen::reset_screen();
  screen::draw_page_frame(kBackground, kFrameColor);
  screen::draw_text_rows(kMenuRows);
}

void run_editorial_menu() {
  for (;;) {
    draw_editorial_menu();
    screen::show_mouse_pointer();
    // A key without a choice stays in this loop, so the menu is not redrawn for it. The flag is
    // needed because break leaves only the switch.
    for (bool chosen = false; !chosen;) {
      switch (screen::read_key()) {
        case '1':
          return;
        case '2':
          show_rating_page();
          chosen = true;
          break;
        case '3':
          show_games_pages();
          chosen = true;
          break;
        case '4':
          show_member_cards();
          chosen = true;
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace menus
