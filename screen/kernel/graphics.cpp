/*
 * Carries out the drawing calls on one shared state, reached through adapter(): pixels, palette
 * and the text cells kept beside them. init_graph must succeed first, since the calls that set
 * colours or text size or draw text end the program outside graphics mode; console_output goes to
 * the host's console instead. Setting a colour or size only changes the state, and out_text_xy
 * reads it, draws the glyphs, records them in the text cells and marks the rows written.
 */
#include "screen/kernel/graphics.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "screen/kernel/adapter.h"
#include "screen/kernel/driver_file.h"
#include "screen/kernel/font.h"
#include "screen/kernel/glyph_drawing.h"
#include "screen/kernel/text_model.h"
#include "screen/kernel/trace.h"

namespace screen {

using host::kScreenHeight;
using host::kScreenWidth;

const std::array<host::Rgb, 16> kDefaultPalette = host::kAdapterPalette;

namespace {

// Must run after every change to the palette, or the text cells would judge background colours by
// the old one. After set_bk_color(7) entry 0 equals entry 7, so bits 0 and 7 are set (0x81).
void note_palette(GraphicsState& kernel) {
  unsigned colors = 0;
  for (std::size_t c = 0; c < kernel.frame.palette.size(); ++c) {
    if (kernel.frame.palette[c] == kernel.frame.palette[0]) colors |= 1u << c;
  }
  kernel.background_colors = static_cast<std::uint16_t>(colors);
}

// Any drawing call before graphics mode was entered ends the program, as the kernel did.
[[noreturn, gnu::noinline, gnu::cold]] void graphics_not_initialized(const Adapter& m) {
  m.host.write_console("BGI Error: Graphics not initialized (use InitGraph)\r\n");
  m.end_program(1);
}
void require_graphics_mode(const Adapter& m) {
  if (!m.graphics.in_graphics_mode) graphics_not_initialized(m);
}

// Out of line: formatting the line would weigh on every drawing call, traced or not.
[[gnu::noinline]] void trace_text(std::int16_t x, std::int16_t y, const ScreenText& text) {
  trace("text " + std::to_string(x) + " " + std::to_string(y) + " " +
        quote_for_trace(to_utf8(text)));
}

// Text at size 1: nearly every glyph of every screen. Blanks draw nothing; the text tells
// those between two glyphs, one of them a letter or digit, apart, as the blanks between words.
void draw_text_at_size_1(GraphicsState& kernel, int x, int y, std::uint8_t value, bool background,
                         std::span<const std::uint8_t> bytes) {
  const TextPen pen(kernel.frame.text, x, y, value, background);
  int cx = x;
  int k = 0;
  int last_ink = -1;  // the place of the last glyph drawn
  bool last_letter = false;
  for (std::uint8_t code : bytes) {
    if (cx >= kScreenWidth) break;  // this and every later cell lie right of the screen
    const Glyph& glyph = kFont8x8[code];
    // A cell at -8 or further left has no pixel on the screen; it is skipped, but its place still
    // counts.
    if (cx > -8 && has_ink(glyph)) {
      draw_glyph(kernel.frame.pixels, cx, y, glyph, 1, value);
      const bool letter = kKindRanks[code] == kLetterRank;
      // Blanks are told only once the glyph after them is known, so leading and trailing ones
      // never are. In "A  B" the B at place 3 reports places 1 and 2; in "-  -" neither side is a
      // letter or digit and nothing is reported.
      if (last_ink >= 0 && (letter || last_letter)) {
        for (int blank = last_ink + 1; blank < k; ++blank) pen.space(blank);
      }
      pen.put(k, code);
      last_ink = k;
      last_letter = letter;
    }
    cx += 8;
    ++k;
  }
}

// Cells advance by 8n pixels: at size 2 a text from x = 600 draws at 600, 616 and 632 and stops at
// 648. The text cells are recorded in one call afterwards, which makes the same cut at the edges
// itself.
[[gnu::noinline]] void draw_large_text(GraphicsState& kernel, int x, int y, int n,
                                       std::uint8_t value, bool background,
                                       std::span<const std::uint8_t> bytes) {
  const int cell = 8 * n;
  int cx = x;
  for (std::uint8_t code : bytes) {
    if (cx >= kScreenWidth) break;
    const Glyph& glyph = kFont8x8[code];
    if (cx + cell > 0 && has_ink(glyph)) draw_glyph(kernel.frame.pixels, cx, y, glyph, n, value);
    cx += cell;
  }
  record_large_text(kernel.frame.text, x, y, n, value, background, bytes);
}

}  // namespace

void init_graph(std::int16_t& driver, std::int16_t& mode, std::string_view driver_path) {
  Adapter& m = adapter();
  GraphicsState& kernel = m.graphics;
  m.host.show_pointer(false);
  // Left before anything can fail, so that after a failed call drawing ends the program even if an
  // earlier call had succeeded.
  kernel.in_graphics_mode = false;
  std::int16_t result = kGrOk;
  if (driver == kDetect) {
    if (m.host.display_present()) {
      driver = kVgaDriver;
      mode = kVgaHiMode;
    } else {
      result = kGrNotDetected;
    }
  } else if (driver != kVgaDriver) {
    result = kGrNotDetected;
  }
  // The driver file is tried only after detection succeeded, so the first failure is the one
  // reported.
  if (result == kGrOk) {
    const std::string name = driver_path.empty()
                                 ? std::string(kDriverFileName)
                                 : (std::filesystem::path(driver_path) / kDriverFileName).string();
    result = load_driver_file(m.host.storage(), name);
  }
  if (result == kGrOk) {
    kernel.frame.pixels.fill(0);
    clear_text(kernel.frame.text);
    kernel.frame.palette = kDefaultPalette;
    note_palette(kernel);
    kernel.color = 15;
    kernel.char_size = 1;
    kernel.in_graphics_mode = true;
    kernel.frame.graphics_mode = true;
    kernel.teletype = host::Teletype{};
    host::mark_rows_written(kernel.frame, 0, kScreenHeight);
  }
  kernel.result = result;
  if (m.traces) trace("graph " + std::to_string(result));
}

std::int16_t graph_result() {
  GraphicsState& kernel = adapter().graphics;
  const std::int16_t r = kernel.result;
  kernel.result = kGrOk;
  return r;
}

// Keeps the low byte, of which drawing uses four bits: 300 is stored as 44 and drawn as 12.
void set_color(std::int16_t color) {
  Adapter& m = adapter();
  GraphicsState& kernel = m.graphics;
  if (m.traces) trace("color " + std::to_string(color));
  require_graphics_mode(m);
  kernel.color = static_cast<std::uint8_t>(color & 0xFF);
}

std::uint8_t current_color() {
  return adapter().graphics.color;
}

// Changes palette entry 0 alone, so every pixel of value 0 takes the new colour without being
// redrawn. The colour comes from the default palette, not the current one, so 0 brings the
// original background back.
void set_bk_color(std::int16_t color) {
  Adapter& m = adapter();
  GraphicsState& kernel = m.graphics;
  if (m.traces) trace("bk " + std::to_string(color));
  require_graphics_mode(m);
  // Other values are ignored without setting a result; the test also keeps the index within the 16
  // entries.
  if (color < 0 || color > 15) return;
  kernel.frame.palette[0] = kDefaultPalette[static_cast<std::size_t>(color)];
  note_palette(kernel);
  ++kernel.frame.version;
}

// Font and direction have no effect. A size of zero or less becomes 1, so a cell is never narrower
// than 8 pixels.
void set_text_style(std::int16_t /*font*/, std::int16_t /*direction*/, std::int16_t size) {
  Adapter& m = adapter();
  GraphicsState& kernel = m.graphics;
  if (m.traces) trace("size " + std::to_string(size));
  require_graphics_mode(m);
  kernel.char_size = std::max<int>(size, 1);
}

void out_text_xy(std::int16_t x, std::int16_t y, const ScreenText& text) {
  Adapter& m = adapter();
  GraphicsState& kernel = m.graphics;
  if (m.traces) trace_text(x, y, text);
  require_graphics_mode(m);
  const int n = kernel.char_size;
  const std::uint8_t value = kernel.color & 0x0F;
  // A line wholly above or below the screen draws nothing.
  if (y >= kScreenHeight || y + 8 * n <= 0) return;
  // The value is at most 15, so the shift stays within the 16 bits.
  const bool background = ((kernel.background_colors >> value) & 1u) != 0;
  if (n == 1) {
    draw_text_at_size_1(kernel, x, y, value, background, text.bytes());
  } else {
    draw_large_text(kernel, x, y, n, value, background, text.bytes());
  }
  // Marks the full height of the line, even when it held only blanks or lay beside the screen.
  host::mark_rows_written(kernel.frame, y, y + 8 * n);
}

void console_output(std::string_view bytes) {
  Adapter& m = adapter();
  GraphicsState& kernel = m.graphics;
  if (!kernel.in_graphics_mode) {
    m.host.write_console(bytes);
    return;
  }
  host::write_teletype(kernel.frame, kernel.teletype, bytes);
}

const host::Framebuffer& framebuffer() {
  return adapter().graphics.frame;
}

// Restores the same defaults as a successful init_graph, but leaves graphics mode and needs no
// driver file.
void reset_graphics() {
  GraphicsState& kernel = adapter().graphics;
  kernel.frame.pixels.fill(0);
  clear_text(kernel.frame.text);
  kernel.frame.palette = kDefaultPalette;
  note_palette(kernel);
  kernel.in_graphics_mode = false;
  kernel.frame.graphics_mode = false;
  kernel.result = kGrOk;
  kernel.color = 15;
  kernel.char_size = 1;
  kernel.teletype = host::Teletype{};
  host::mark_rows_written(kernel.frame, 0, kScreenHeight);
}

}  // namespace screen
