#pragma once
// The adapter driver file EGAVGA.BGI: a small file that the build writes beside the program
// and the graphics kernel checks at every entry into graphics mode.
//
// Layout (32 bytes, little-endian): magic "PL2BGI" 0x1A 0x00, version (u16), adapter family
// (u16), family name (8 bytes, NUL-padded), width, height, colours (u16 each), reserved (u16),
// CRC-32 of the 28 bytes before it (u32).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "host/storage.h"

namespace screen {

inline constexpr std::size_t kDriverFileSize = 32;
inline constexpr std::uint16_t kDriverVersion = 1;
inline constexpr std::uint16_t kFamilyEgaVga = 2;

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

std::array<std::uint8_t, kDriverFileSize> make_driver_image();
// 0 for a valid EGA/VGA driver, otherwise the kernel's "invalid driver" result.
std::int16_t check_driver_image(std::span<const std::uint8_t> bytes);
// 0, or the result for a missing (-3) or invalid (-4) file of that name in storage.
std::int16_t load_driver_file(host::Storage& storage, std::string_view name);

}  // namespace screen
