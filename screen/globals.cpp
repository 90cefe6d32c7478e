/*
 * Holds the state the screens share; the starting values stand both in the definitions and in
 * reset_globals, and must be changed together.
 */
#include "screen/globals.h"

namespace screen {

std::int16_t sound_flag = 0;
std::int16_t text_size = 1;
std::int16_t body_y = 0;
std::uint8_t last_key = 0;
std::int16_t frame_background = 0;
std::int16_t frame_color = 0;
std::int16_t graph_driver = 0;
std::int16_t graph_mode = 0;
MouseRegisters mouse_registers{};

void reset_globals() {
  sound_flag = 0;
  text_size = 1;
  body_y = 0;
  last_key = 0;
  frame_background = 0;
  frame_color = 0;
  graph_driver = 0;
  graph_mode = 0;
  mouse_registers = {};
}

}  // namespace screen
