/*
 * Records the main menu's text calls from the trace of a headless run and draws such calls with a
 * simple renderer of its own. The recorder keeps the current size and colour while trace lines
 * arrive and stamps them on each text call, so a call can later be drawn without any other state.
 * Drawing goes glyph by glyph: size 1 uses a table of ready masks, larger sizes build a mask per
 * glyph row. Both change only the pixels set in the glyph and leave the background as it was.
 */
#include "bench/text_reference.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/main_menu_screen.h"
#include "bench/bench_support.h"
#include "host/headless/headless_host.h"
#include "screen/kernel/font.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/program_run.h"
#include "screen/toolkit/toolkit.h"

namespace bench_support {

namespace {

using host::kScreenHeight;
using host::kScreenWidth;

// For each glyph row, the eight bytes whose pixels are set, in memory order.
constexpr std::array<std::uint64_t, 256> kRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned col = 0; col < 8; ++col) {
      // Bit 0x80 is the leftmost pixel and goes to the lowest byte, which a little-endian machine
      // stores first. Row 0x81 becomes 0xFF000000000000FF.
      if ((bits & (0x80u >> col)) != 0) masks[bits] |= std::uint64_t{0xFF} << (8 * col);
    }
  }
  return masks;
}();

// The CP852 bytes of a quoted trace text: UTF-8 with " and \ escaped by \.
std::vector<std::uint8_t> unquote(std::string_view quoted) {
  std::string utf8;
  // The bounds leave out the opening and closing quote. A backslash is skipped and the character
  // after it is taken as it is.
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\') ++i;
    utf8 += quoted[i];
  }
  std::vector<std::uint8_t> bytes;
  for (std::size_t pos = 0; pos < utf8.size();) {
    // There is no step in the loop header because decode_utf8 moves pos past the character it
    // read.
    bytes.push_back(static_cast<std::uint8_t>(host::cp852_byte(screen::decode_utf8(utf8, pos))));
  }
  return bytes;
}

}  // namespace

void ReferenceSurface::draw(const TextCall& call) {
  const int n = call.size;
  const int cell = 8 * n;
  const std::uint8_t value = call.color & 0x0F;
  int x = call.x;
  for (std::uint8_t code : call.text) {
    // x only grows, so nothing further can be visible. A glyph left of the surface is merely
    // skipped, since later ones may still reach it.
    if (x >= kScreenWidth) break;
    if (x + cell > 0 && call.y < kScreenHeight && call.y + cell > 0) {
      if (n == 1) {
        glyph_at_size_1(x, call.y, code, value);
      } else {
        glyph_as_runs(x, call.y, n, code, value);
      }
    }
    x += cell;
  }
}

void ReferenceSurface::glyph_at_size_1(int x, int y, std::uint8_t code, std::uint8_t value) {
  const screen::Glyph& glyph = screen::kFont8x8[code];
  const std::uint64_t fill = 0x0101010101010101ull * value;
  const bool inside_x = x >= 0 && x + 8 <= kScreenWidth;
  for (int row = 0; row < 8; ++row) {
    const int py = y + row;
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    if (bits == 0 || py < 0 || py >= kScreenHeight) continue;
    std::uint8_t* line = &pixels_[static_cast<std::size_t>(py * kScreenWidth)];
    // The whole-word path needs all eight columns on the surface; at an edge it would touch a
    // neighbouring line or run off the array, so cut glyphs go pixel by pixel.
    if (inside_x) {
      const std::uint64_t mask = kRowMasks[bits];
      std::uint64_t word;
      std::memcpy(&word, line + x, 8);
      word = (word & ~mask) | (fill & mask);
      std::memcpy(line + x, &word, 8);
      continue;
    }
    for (int col = 0; col < 8; ++col) {
      const int px = x + col;
      if ((bits & (0x80 >> col)) != 0 && px >= 0 && px < kScreenWidth) line[px] = value;
    }
  }
}

void ReferenceSurface::glyph_as_runs(int x, int y, int n, std::uint8_t code, std::uint8_t value) {
  const screen::Glyph& glyph = screen::kFont8x8[code];
  const std::uint64_t fill = 0x0101010101010101ull * value;
  const int width = 8 * n;
  const bool inside_x = x >= 0 && x + width <= kScreenWidth;
  // The buffer is a member so that its memory is reused from glyph to glyph. Each drawn row
  // overwrites all of its 8 * n bytes, so no old content shows.
  std::vector<std::uint8_t>& mask = row_mask_;
  mask.resize(static_cast<std::size_t>(width));
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    const int top = std::max(y + row * n, 0);
    const int bottom = std::min(y + (row + 1) * n, kScreenHeight);
    if (bits == 0 || top >= bottom) continue;
    // The row's pixels at size n: each bit of the glyph row as n bytes of the mask.
    std::size_t at = 0;
    for (int col = 0; col < 8; ++col) {
      const std::uint8_t set = (bits & (0x80 >> col)) != 0 ? 0xFF : 0x00;
      for (int k = 0; k < n; ++k) mask[at++] = set;
    }
    for (int py = top; py < bottom; ++py) {
      std::uint8_t* line = &pixels_[static_cast<std::size_t>(py * kScreenWidth)];
      if (inside_x) {
        // A row is 8 * n pixels wide, so n words cover it without a remainder.
        for (int word = 0; word < n; ++word) {
          std::uint64_t m;
          std::memcpy(&m, &mask[static_cast<std::size_t>(8 * word)], 8);
          std::uint64_t w;
          std::memcpy(&w, line + x + 8 * word, 8);
          w = (w & ~m) | (fill & m);
          std::memcpy(line + x + 8 * word, &w, 8);
        }
        continue;
      }
      for (int px = std::max(x, 0); px < std::min(x + width, kScreenWidth); ++px) {
        if (mask[static_cast<std::size_t>(px - x)] != 0) line[px] = value;
      }
    }
  }
}

std::vector<TextCall> record_main_menu_calls() {
  std::vector<TextCall> calls;
  std::int16_t size = 1;
  std::uint8_t color = 15;
  host::HeadlessHost::Options recording({.trace = [&](std::uint64_t /*ms*/, std::string_view line) {
    const auto space = line.find(' ');
    const std::string_view event = line.substr(0, space);
    // For a line without a space, npos + 1 wraps to 0 and rest is the whole line, so substr cannot
    // throw.
    const std::string rest{line.substr(space + 1)};
    if (event == "size") {
      size = static_cast<std::int16_t>(std::stoi(rest));
    } else if (event == "color") {
      color = static_cast<std::uint8_t>(std::stoi(rest) & 0xFF);
    } else if (event == "graph") {
      // The recorder's size and colour go back to their starting values here, or text after this
      // event would carry the old ones.
      size = 1, color = 15;
    } else if (event == "text") {
      std::size_t used = 0;
      const int x = std::stoi(rest, &used);
      std::size_t used_y = 0;
      const int y = std::stoi(rest.substr(used), &used_y);
      // used_y includes the space before y, and the 1 skips the space before the quote: in 12 40
      // "A" the counts are 2 and 3, so the quoted text starts at 6.
      calls.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), size, color,
                       unquote(rest.substr(used + used_y + 1))});
    }
  }});
  recording.folder = PLAMEN_RUN_DIR;
  // The trace callback refers to the locals above by reference, so they are declared before the
  // recorder and outlive it.
  host::HeadlessHost recorder(recording);
  {
    // The menu drawn in a run of its own; the benchmarks' run stays as it was.
    screen::ProgramRun run(recorder);
    app::draw_main_menu();
  }
  return calls;
}

}  // namespace bench_support
