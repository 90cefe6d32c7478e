#include "app/main_menu_keys.h"

#include "screen/toolkit.h"

namespace app {

namespace {
constexpr std::int16_t kPageBackground = 6;
constexpr std::int16_t kPageFrameColor = 3;
}  // namespace

void open_menu_key(const MenuKey& key) {
  if (key.opening != Opening::kOwnScreen) screen::draw_page_frame(kPageBackground, kPageFrameColor);
  key.screen();
  if (key.opening == Opening::kFramedPage) screen::wait_for_zero_key();
}

}  // namespace app
