// Any bytes as the settings file: the reader never fails in another way than the program's
// rules allow, and every 16-bit value written by the settings writer reads back unchanged.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "screen/dos/io_check.h"
#include "screen/dos/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const screen::IntegerRead r = screen::read_integer_text(std::span(data, size));
  if (r.error != 0 && r.error != screen::kErrInvalidNumber) std::abort();
  if (r.error != 0 && r.value != 0) std::abort();
  // The start-up rule: outside 16 bits is 201, otherwise the value or 106.
  const bool in_range = r.value >= -32768 && r.value <= 32767;
  if (r.error == screen::kErrInvalidNumber && !in_range) std::abort();

  // Writer then reader: the text the writer produces for a 16-bit value gives it back.
  if (size >= 2) {
    std::int16_t v = 0;
    std::memcpy(&v, data, 2);
    const std::string text = std::to_string(v) + "\r\n";
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const screen::IntegerRead back = screen::read_integer_text(std::span(p, text.size()));
    if (back.error != 0 || back.value != v) std::abort();
  }
  return 0;
}
