/*
 * Flattens the choices of the screens that offer them into one list, in the order of kScreens,
 * copying each label's bytes into a string.
 */
#include "app/touch_choices.h"

#include "app/screens.h"

namespace app {

std::vector<host::TouchChoice> touch_choices() {
  std::vector<host::TouchChoice> out;
  for (const Screen& s : kScreens) {
    if (s.choices == nullptr) continue;
    for (const screen::Choice& c : s.choices()) {
      const auto bytes = c.shown->bytes();
      out.push_back({c.x, c.y, c.width, c.height, c.text_x, c.text_y,
                     std::string(bytes.begin(), bytes.end()), c.key, c.presses});
    }
  }
  return out;
}

}  // namespace app
