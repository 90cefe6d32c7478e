#pragma once
// The program's few globals, shared by all screens as the DOS program shared them. Each run of
// the program has its own, in its machine.

#include <cstdint>

namespace screen {

// The register block exchanged with the mouse driver; kept between calls.
struct MouseRegisters {
  std::int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

struct ProgramGlobals {
  std::int16_t sound_flag = 0;  // exactly 1: sound effects on
  std::int16_t text_size = 1;   // the size chosen last through set_text_size
  std::int16_t body_y = 0;      // where put_line draws next
  std::uint8_t last_key = 0;    // the key byte read most recently by a key loop
  std::int16_t frame_background = 0;
  std::int16_t frame_color = 0;
  std::int16_t graph_driver = 0;  // handed to init_graph by reference
  std::int16_t graph_mode = 0;
  MouseRegisters mouse_registers;
};

// The globals of the program running now.
ProgramGlobals& globals();

}  // namespace screen
