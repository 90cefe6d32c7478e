#pragma once
// The main menu's dispatch table: which key opens which screen, and how the menu opens it.

#include <array>
#include <cstdint>

#include "app/farewell_screen.h"
#include "cdcontents/cd_grid.h"
#include "menus/menus.h"
#include "rubrics/rubric_pages.h"

namespace app {

enum class Opening {
  kOwnScreen,   // the screen draws itself and runs to its own end
  kFramedPage,  // a rubric page on the brown page frame, left with the key 0
  kFramedOnce,  // a page on the brown page frame that reads its own single key
};

struct MenuKey {
  char upper;
  char lower;  // the same as upper for a key with one case
  Opening opening;
  void (*screen)();
};

// In the order in which the keys are tested.
inline constexpr std::array<MenuKey, 14> kMenuKeys = {{
    {'K', 'k', Opening::kOwnScreen, &run_exit_sequence},
    {'S', 's', Opening::kFramedPage, &rubrics::draw_old_issues_page},
    {'N', 'n', Opening::kOwnScreen, &menus::run_settings_dialog},
    {'Z', 'z', Opening::kFramedPage, &rubrics::draw_ads_page},
    {'H', 'h', Opening::kOwnScreen, &menus::run_hardware_selector},
    {'E', 'e', Opening::kFramedPage, &rubrics::draw_reviews_page},
    {'U', 'u', Opening::kFramedPage, &rubrics::draw_future_page},
    {'I', 'i', Opening::kFramedPage, &rubrics::draw_information_page},
    {'D', 'd', Opening::kFramedPage, &rubrics::draw_letters_page},
    {'C', 'c', Opening::kFramedPage, &rubrics::draw_readers_page},
    {'R', 'r', Opening::kOwnScreen, &menus::run_editorial_menu},
    {'B', 'b', Opening::kFramedPage, &rubrics::draw_bubbles_page},
    {'0', '0', Opening::kFramedOnce, &rubrics::show_nothing_page},
    {'O', 'o', Opening::kOwnScreen, &cdcontents::run_cd_contents},
}};

// The entry for a key byte, or nullptr when the key is not in the table.
constexpr const MenuKey* find_menu_key(std::uint8_t key) {
  for (const MenuKey& entry : kMenuKeys) {
    if (key == static_cast<std::uint8_t>(entry.upper) ||
        key == static_cast<std::uint8_t>(entry.lower)) {
      return &entry;
    }
  }
  return nullptr;
}

// Runs the entry's screen to its end; the exit sequence never comes back.
void open_menu_key(const MenuKey& key);

}  // namespace app
