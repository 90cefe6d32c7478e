#include "tools/gallery/first_picture.h"

#include <cstdio>

#include "tools/gallery/gallery.h"

namespace gallery {

namespace {

// The program's first wait (the title's first tone) begins at virtual time 0, with what it
// drew before it on the screen: the first present of every host.
constexpr GalleryScreen kFirstPresent = {"first-present", "", 0, true, ""};

}  // namespace

host::Framebuffer first_present(const std::filesystem::path& driver_file) {
  return run_screen_until(kFirstPresent, driver_file, 0);
}

std::string first_picture_literal(const host::Framebuffer& frame) {
  std::string out = "{palette: '";
  for (const host::Rgb& c : frame.palette) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", c.r, c.g, c.b);
    out += hex;
  }
  out += "', runs: '";
  std::size_t at = 0;
  while (at < frame.pixels.size()) {
    const std::uint8_t value = frame.pixels[at] & 0x0F;
    std::size_t end = at + 1;
    while (end < frame.pixels.size() && (frame.pixels[end] & 0x0F) == value) ++end;
    out += static_cast<char>('A' + value);
    out += std::to_string(end - at);
    at = end;
  }
  out += "'}";
  return out;
}

}  // namespace gallery
