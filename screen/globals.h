#pragma once
// The program's few globals, shared by all screens as the DOS program shared them.

#include <cstdint>

namespace screen {

// The register block exchanged with the mouse driver; kept between calls.
struct MouseRegisters {
  std::int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

extern std::int16_t sound_flag;  // exactly 1: sound effects on
extern std::int16_t text_size;   // the size chosen last through set_text_size
extern std::int16_t body_y;      // where put_line draws next
extern std::uint8_t last_key;    // the key byte read most recently by a key loop
extern std::int16_t frame_background;
extern std::int16_t frame_color;
extern std::int16_t graph_driver;  // handed to init_graph by reference
extern std::int16_t graph_mode;
extern MouseRegisters mouse_registers;

// Puts every global back to its value at program start.
void reset_globals();

}  // namespace screen
