// Any bytes as EGAVGA.BGI: only the driver the build writes is accepted; everything else is an
// invalid driver, without a crash.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "screen/kernel/driver_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int16_t result = screen::check_driver_image(std::span(data, size));
  const auto good = screen::make_driver_image();
  const bool exact = size == good.size() && std::memcmp(data, good.data(), size) == 0;
  if (result != (exact ? 0 : -4)) std::abort();
  return 0;
}
