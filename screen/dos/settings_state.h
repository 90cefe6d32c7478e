#pragma once
// What the run-time keeps of the one file the program has open: the settings file for reading,
// with the bytes read ahead of the token, or for writing.

#include <array>
#include <cstddef>
#include <cstdint>

namespace screen {

struct SettingsFileState {
  bool reading = false;
  bool writing = false;
  std::array<std::uint8_t, 64> ahead{};
  std::size_t ahead_size = 0;
  std::size_t ahead_pos = 0;
};

}  // namespace screen
