// The joke page of the key 0: nothing here, in three sizes, and any key goes back.

#include <cstdint>

#include "rubrics/rubric_pages.h"
#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"

namespace rubrics {
namespace {

struct SizedLine {
  screen::Color color;
  std::int16_t size;
  std::int16_t x;
  std::int16_t y;
  screen::ScreenText text;
};

// Drawn in this order: the sentence's cells overlap the big letters' last rows.
constexpr SizedLine kLines[] = {
    {screen::Color::kMagenta, 13, 67, 100, "N I C"},
    {screen::Color::kLightRed, 3, 35, 200, "Já ríkal, ze tu NIC není"},
    {screen::Color::kRed, 1, 168, 300, "Stiskni cokoliv pro EXIT do Hl. Menu..."},
};

}  // namespace

void show_nothing_page() {
  for (const SizedLine& line : kLines) {
    screen::set_color(line.color);
    screen::set_text_size(line.size);
    screen::out_text_xy(line.x, line.y, line.text);
  }
  screen::show_mouse_pointer();
  // One byte only: an extended key's scan code stays for the main menu to read.
  screen::globals().last_key = screen::read_key();
}

}  // namespace rubrics
