#pragma once
// The CD contents grid on a headless machine: run it with keys, then read its marks off the
// screen and its drawing off the trace.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "tests/support/machine_fixture.h"

namespace test_support {

// One text drawn, with the colour it was drawn in, from the trace.
struct DrawnText {
  int color = -1;
  int x = 0;
  int y = 0;
  std::string text;  // UTF-8
  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

inline constexpr int kMarkN = 184;
inline constexpr int kMarkI = 200;
inline constexpr int kMarkC = 216;

class CdGridTest : public MachineTest {
 protected:
  // Runs the grid on a fresh machine with one keystroke per key byte ('\0' is not a key here).
  // True when the grid left with *, false when it waited for a key that was not there.
  bool run_grid(const std::string& keys);
  bool run_grid_keys(const std::vector<host::ScriptedKey>& keys);

  // The colour of the letter drawn at (x, y), or -1 when its pixels are not all one colour.
  int letter_color(std::uint8_t letter, int x, int y) const;
  // Whether every pixel inside the description box is 0.
  bool description_box_empty() const;

  // The texts drawn after the n-th key read from the end (0: after the last key read).
  std::vector<DrawnText> texts_after_key(std::size_t from_end = 0) const;
  // Every text drawn in the run.
  std::vector<DrawnText> all_texts() const;
  // The trace events after the n-th key read from the end.
  std::vector<std::string> events_after_key(std::size_t from_end = 0) const;
};

// The colour of the letter drawn at (x, y) of the screen, or -1 when its pixels are not all
// one colour.
int letter_color_in(const host::Framebuffer& frame, std::uint8_t letter, int x, int y);
// Whether every pixel inside the description box of the screen is 0.
bool description_box_empty_in(const host::Framebuffer& frame);

// The number of characters of a UTF-8 text.
std::size_t char_count(const std::string& utf8);
// Whether the text uses only letters that the font draws as themselves: ASCII, é á í ó ú.
bool only_plain_letters(const std::string& utf8);
std::string repeat(std::size_t n, const std::string& s);

}  // namespace test_support
