#pragma once
// The choices of the program's screens as the web page's host takes them, from the list of
// screens. Like main.cpp, this belongs to the page's program above the host: it gathers the
// screens' own tables.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/screens.h"
#include "host/web/tap_keys.h"

namespace host::web {

inline std::vector<TapChoice> screen_choices() {
  std::vector<TapChoice> out;
  for (const app::Screen& s : app::kScreens) {
    if (s.choices != nullptr) add_tap_choices(out, s.choices());
  }
  return out;
}

}  // namespace host::web
