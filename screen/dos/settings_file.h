#pragma once
// The settings file Plamen.cfg: one integer as text, read at start and written by the settings
// dialog, through the host's storage of the program's folder. Every operation leaves its DOS
// error number in io_result for io_check.

#include <cstdint>
#include <span>
#include <string_view>

namespace screen {

inline constexpr std::string_view kSettingsFileName = "Plamen.cfg";

// The integer of a text file as the DOS run-time library reads it: bytes of code 0x20 or less
// are skipped, the token runs to the next such byte (0x1A ends the file), an optional sign,
// then decimal digits or $ and hexadecimal digits; only the first 32 characters count.
struct IntegerRead {
  int error = 0;           // 0, or 106 when the token is not a 32-bit integer
  std::int32_t value = 0;  // 0 when there was no number
};
// Converts one token (already cut at its end).
IntegerRead convert_integer_token(std::string_view token);
// Reads the first integer of the bytes given; an empty or blank text gives 0.
IntegerRead read_integer_text(std::span<const std::uint8_t> bytes);

// Opening, reading and closing the file for reading.
void settings_open_read();
std::int32_t settings_read_integer();
void settings_close_read();

// Writing: create (the file replaces the old one only when it is complete), the value as its
// digits and CR LF, close. The old file stays as it was when any step fails.
void settings_rewrite();
void settings_write_integer(std::int16_t value);
void settings_close_write();

}  // namespace screen
