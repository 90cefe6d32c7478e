#pragma once
// The main menu's dispatch table: which key opens which screen, and how the menu opens it, as
// the list of screens gives them.

#include <array>
#include <cstdint>

#include "app/screens.h"

namespace app {

// The keys of the screens that the main menu opens, in the order of the list of screens.
inline constexpr std::array<MenuKey, kMenuScreenCount> kMenuKeys = [] {
  std::array<MenuKey, kMenuScreenCount> keys{};
  for (std::size_t i = 0; i < kMenuScreenCount; ++i) keys[i] = kMenuScreens[i]->key;
  return keys;
}();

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
