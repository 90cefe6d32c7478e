#include "app/main_menu.h"

#include <cstdint>

#include "app/main_menu_keys.h"
#include "app/main_menu_screen.h"
#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"

namespace app {

namespace {

constexpr std::uint16_t kKeyBeep = 300;
constexpr std::uint16_t kEchoMs = 1000;
constexpr screen::Color kClearColor = screen::Color::kLightGray;  // the menu's background
constexpr screen::Color kEchoColor = screen::Color::kRed;
constexpr screen::ScreenText kFullBlock = "█";

// Reads keys until one of the dispatch table comes. Each key is shown in red in the
// indicator for a second; before each read the indicator is cleared after a short beep.
const MenuKey& read_menu_key() {
  for (;;) {
    screen::beep(kKeyBeep);
    screen::set_color(kClearColor);
    screen::out_text_xy(kKeyCellX, kKeyCellY, kFullBlock);
    screen::globals().last_key = screen::read_key();
    screen::set_color(kEchoColor);
    screen::out_text_xy(kKeyCellX, kKeyCellY,
                        screen::ScreenText::of_byte(screen::globals().last_key));
    screen::wait_ms(kEchoMs);
    if (const MenuKey* key = find_menu_key(screen::globals().last_key)) return *key;
  }
}

}  // namespace

void run_main_menu() {
  // Every screen that ends comes back here, and the menu is drawn anew.
  for (;;) {
    draw_main_menu();
    screen::show_mouse_pointer();
    open_menu_key(read_menu_key());
  }
}

}  // namespace app
