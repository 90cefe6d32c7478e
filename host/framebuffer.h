#pragma once
// The picture that the program draws and every host shows: 640 x 480 pixel values 0-15 and
// the 16-entry palette through which they are seen.

#include <array>
#include <cstdint>

namespace host {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Rgb {
  std::uint8_t r, g, b;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct Framebuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::array<Rgb, 16> palette{};
  // Grows with every change of pixels or palette, so a host presents only when it moved.
  std::uint64_t version = 0;
};

}  // namespace host
