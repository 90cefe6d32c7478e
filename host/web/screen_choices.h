#pragma once
// The choices of the program's screens as the web page's host takes them. Like main.cpp, this
// belongs to the page's program above the host: it gathers the screens' own tables.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "app/main_menu_screen.h"
#include "cdcontents/cd_grid_screen.h"
#include "host/web/tap_keys.h"
#include "menus/editorial_menu.h"
#include "menus/settings_dialog.h"

namespace host::web {

inline std::vector<TapChoice> screen_choices() {
  std::vector<TapChoice> out;
  for (const std::span<const screen::Choice> choices :
       {app::main_menu_choices(), cdcontents::cd_grid_choices(), menus::editorial_menu_choices(),
        menus::settings_dialog_choices()}) {
    for (const screen::Choice& c : choices) {
      const std::span<const std::uint8_t> bytes = c.shown.bytes();
      out.push_back({c.x, c.y, c.width, c.height, c.text_x, c.text_y,
                     std::string(bytes.begin(), bytes.end()), c.key});
    }
  }
  return out;
}

}  // namespace host::web
