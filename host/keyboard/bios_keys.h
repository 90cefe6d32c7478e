#pragma once
// BIOS scan codes of the PC keyboard, as an extended key delivers them after its 0 byte.

#include <array>
#include <cstdint>

namespace host::bios {

inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1-F10: 0x3B-0x44
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;
inline constexpr std::uint8_t kShiftF1 = 0x54;  // Shift+F1-F10: 0x54-0x5D
inline constexpr std::uint8_t kCtrlF1 = 0x5E;   // Ctrl+F1-F10: 0x5E-0x67
inline constexpr std::uint8_t kAltF1 = 0x68;    // Alt+F1-F10: 0x68-0x71
inline constexpr std::uint8_t kAlt1 = 0x78;     // Alt+1-9: 0x78-0x80, Alt+0: 0x81
inline constexpr std::uint8_t kAlt0 = 0x81;
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;

// Scan codes of the letter keys a to z, as Alt+letter delivers them.
inline constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

}  // namespace host::bios
