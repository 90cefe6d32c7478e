#pragma once
// A touch or click on the page's picture as the key that a reader would type for what was
// touched. The program gives its screens' choices (an area, the text that shows the choice is
// on the screen, the key and how many times it is typed; host::TouchChoice); a choice counts only
// while the screen's text shows its text where the choice draws it, so a tap can never type a key
// of a screen that is not there. A tap takes the nearest shown choice within kReach pixels (a
// choice of key 0 takes the tap and types nothing). A tap that reaches none types the key that the
// screen's prompt asks for: 0 on a page that says "press the key 0", Enter on one that asks for any
// key.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/framebuffer.h"
#include "host/host.h"
#include "host/text_lines.h"

namespace host::web {

// How far from a choice's area a tap still takes it: a finger covers several picture pixels.
inline constexpr int kReach = 8;

struct PromptKey {
  std::string_view words;  // as the screen's text reads, in UTF-8
  std::uint8_t key;
};

inline constexpr std::uint8_t kEnter = 0x0D;
inline constexpr auto kPromptKeys = std::to_array<PromptKey>({
    {"Stisknete klávesu 0", '0'},
    {"Stisknete cokoliv", kEnter},
    {"Stiskni cokoliv", kEnter},
    {"Stisknete jakoukoliv", kEnter},
    {"Press any key", kEnter},
});

// Whether every character of the choice's text that is not a blank reads in its cell (blanks
// leave what was under them).
inline bool is_shown(const Framebuffer& frame, const TouchChoice& c) {
  const int row = (c.text_y + 4) / 8;
  const int first = (c.text_x + 4) / 8;
  if (row < 0 || row >= kTextRows || first < 0) return false;
  bool any = false;
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(c.shown[i]);
    if (code == ' ') continue;
    const int col = first + static_cast<int>(i);
    if (col >= kTextColumns ||
        frame.text[static_cast<std::size_t>(row * kTextColumns + col)].code != code)
      return false;
    any = true;
  }
  return any;
}

// How far the point lies outside the area (0 inside), the larger of across and down.
constexpr int distance(const TouchChoice& c, int x, int y) {
  const int dx = std::max({c.x - x, x - (c.x + c.width - 1), 0});
  const int dy = std::max({c.y - y, y - (c.y + c.height - 1), 0});
  return std::max(dx, dy);
}

// The keys that the tap types, in order (none: empty).
inline std::string keys_for_tap(const Framebuffer& frame, std::span<const TouchChoice> choices,
                                int x, int y) {
  const TouchChoice* best = nullptr;
  int best_distance = kReach + 1;
  for (const TouchChoice& c : choices) {
    const int d = distance(c, x, y);
    if (d < best_distance && is_shown(frame, c)) {
      best = &c;
      best_distance = d;
    }
  }
  if (best != nullptr) {
    return best->key != 0 ? std::string(best->presses, static_cast<char>(best->key))
                          : std::string();
  }
  const std::string text = text_lines(frame);
  for (const PromptKey& p : kPromptKeys) {
    if (text.find(p.words) != std::string::npos) return std::string(1, static_cast<char>(p.key));
  }
  return {};
}

}  // namespace host::web
