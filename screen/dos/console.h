#pragma once
// Console services: the keyboard with its BIOS buffer and the Break key, the speaker, timed
// waits, the mouse driver and the starting of other programs.

#include <cstdint>
#include <string_view>

#include "screen/dos/keyboard.h"

namespace screen {

// Waits for a key and returns one byte; an extended key gives 0, then its scan code at the
// next call without waiting. Ctrl+Break ends the program with exit code 255.
std::uint8_t read_key();

// Square-wave tone through the timer divisor 1193181 / hz; 18 Hz or less is ignored.
void tone_on(std::uint16_t hz);
void tone_off();
// Waits ms milliseconds on the clock; keys pressed meanwhile stay queued.
void wait_ms(std::uint16_t ms);

// The mouse driver: 1 shows the pointer (until the next entry into graphics mode), 3 reads
// position and buttons into the register block.
void mouse_driver_call(std::int16_t function);

// Runs the program at a DOS path with the command tail, and waits for it to end. A program
// that cannot be started is passed over silently.
void run_program(std::string_view dos_path, std::string_view command_tail);

// How many keystrokes wait in the buffer.
std::size_t keys_waiting();

}  // namespace screen
