#pragma once
// The graphics kernel: the 640 x 480 16-colour surface, its adapter driver file and the text
// operations that draw every screen of the program.

#include <cstdint>
#include <string_view>

#include "host/framebuffer.h"
#include "screen/kernel/color.h"
#include "screen/kernel/screen_text.h"

namespace screen {

// Driver and mode values as the kernel reports them.
inline constexpr std::int16_t kDetect = 0;
inline constexpr std::int16_t kVgaDriver = 9;
inline constexpr std::int16_t kVgaHiMode = 2;

// Results of init_graph, read back through graph_result.
inline constexpr std::int16_t kGrOk = 0;
inline constexpr std::int16_t kGrNotDetected = -2;
inline constexpr std::int16_t kGrFileNotFound = -3;
inline constexpr std::int16_t kGrInvalidDriver = -4;

// The adapter's driver file, looked for in driver_path (the current directory when empty).
inline constexpr std::string_view kDriverFileName = "EGAVGA.BGI";

// The standard 16 colours of the adapter.
extern const std::array<host::Rgb, 16> kDefaultPalette;

// Enters graphics mode: detects the adapter (for driver 0), loads and checks its driver file,
// clears the surface and restores every drawing default. Works any number of times in a row.
void init_graph(std::int16_t& driver, std::int16_t& mode, std::string_view driver_path);
// The result of the last failed graphics operation, which it then forgets.
std::int16_t graph_result();

void set_color(std::int16_t color);
void set_bk_color(std::int16_t color);
inline void set_color(Color color) {
  set_color(value_of(color));
}
inline void set_bk_color(Color color) {
  set_bk_color(value_of(color));
}
void set_text_style(std::int16_t font, std::int16_t direction, std::int16_t size);
// Draws only the set pixels of each glyph, as n x n blocks in the current colour.
void out_text_xy(std::int16_t x, std::int16_t y, const ScreenText& text);

// The current colour as set (its low byte); only its low four bits reach the surface.
std::uint8_t current_color();

// What a started program prints, as the BIOS's teletype writes it: in graphics mode over the
// picture from the cursor, where it stays until it is overpainted; before graphics mode, on the
// text screen.
void console_output(std::string_view bytes);

const host::Framebuffer& framebuffer();
// Power-on state: graphics mode not entered, surface black.
void reset_graphics();

}  // namespace screen
