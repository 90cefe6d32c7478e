#pragma once
// A plain text renderer to measure the graphics kernel against: the same 8 x 8 font on a
// 640 x 480 surface of pixel values, a glyph row at size 1 written with one 64-bit masked
// store, a row at a larger size as 64-bit masked stores on each of its lines, cut at the edges of
// the surface.

#include <array>
#include <cstdint>
#include <vector>

#include "host/framebuffer.h"

namespace bench_support {

// One out_text_xy call of a screen with the text size and colour it was drawn in.
struct TextCall {
  std::int16_t x;
  std::int16_t y;
  std::int16_t size;
  std::uint8_t color;
  std::vector<std::uint8_t> text;
};

class ReferenceSurface {
 public:
  void clear() { pixels_.fill(0); }
  void draw(const TextCall& call);
  const std::array<std::uint8_t, host::kScreenWidth * host::kScreenHeight>& pixels() const {
    return pixels_;
  }

 private:
  void glyph_at_size_1(int x, int y, std::uint8_t code, std::uint8_t value);
  void glyph_as_runs(int x, int y, int n, std::uint8_t code, std::uint8_t value);

  std::array<std::uint8_t, host::kScreenWidth * host::kScreenHeight> pixels_{};
  std::vector<std::uint8_t> row_mask_;  // one glyph row at the current size
};

// The calls that draw the main menu, recorded from the program's own drawing.
std::vector<TextCall> record_main_menu_calls();

}  // namespace bench_support
