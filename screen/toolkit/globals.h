#pragma once
// The program's few globals, shared by all screens as the DOS program shared them. Each run of
// the program has its own (see program_run.h).

#include <cstdint>

namespace screen {

struct ProgramGlobals {
  std::int16_t sound_flag = 0;  // exactly 1: sound effects on
  std::int16_t text_size = 1;   // the size chosen last through set_text_size
  std::int16_t body_y = 0;      // where put_line draws next
  std::uint8_t last_key = 0;    // the key byte read most recently by a key loop
  std::int16_t frame_background = 0;
  std::int16_t frame_color = 0;
  std::int16_t graph_driver = 0;  // handed to init_graph by reference
  std::int16_t graph_mode = 0;
  // The item highlighted in the hardware list: 3 is the top, 0 the bottom.
  std::int16_t hardware_selection = 0;
  std::uint8_t cd_key = 0;  // the key read last by the CD contents' grid
};

// The globals of the program running now.
ProgramGlobals& globals();

}  // namespace screen
