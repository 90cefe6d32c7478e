/*
 * Runs a menu entry in order: the page frame if it needs one, its screen, then any closing wait.
 */
#include "app/main_menu_keys.h"

#include "screen/toolkit/page_style.h"
#include "screen/toolkit/toolkit.h"

namespace app {

void open_menu_key(const MenuKey& key) {
  if (key.opening != Opening::kOwnScreen)
    screen::draw_page_frame(screen::kPageBackground, screen::kPageFrameColor);
  key.screen();
  if (key.opening == Opening::kFramedPage) screen::wait_for_zero_key();
}

}  // namespace app
