#pragma once
// What the menu screens' tests share: running a screen on the test machine with keys in the
// runner's syntax, the texts it drew as the trace shows them, and pixel checks over cells.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/machine_fixture.h"

namespace menu_test {

// One text the program drew: its place and its characters as UTF-8.
struct DrawnText {
  int x = 0;
  int y = 0;
  std::string text;
};

// The text of a trace event "text X Y "...""; nothing for other events.
std::optional<DrawnText> drawn_text(const std::string& event);
// The number of characters of a UTF-8 text.
std::size_t characters(const std::string& utf8);
// count characters of a UTF-8 text from the character at first on.
std::string columns(const std::string& utf8, std::size_t first, std::size_t count);

// How a screen run ended.
enum class Ending { kReturned, kWaitingForKey, kHalted };

class MenuTest : public test_support::MachineTest {
 protected:
  // Runs the screen with the keys given, until it returns, halts or waits for a key that the
  // script no longer has.
  Ending run(const std::function<void()>& screen_fn, std::string_view keys);
  // Starts a fresh machine in the same folder (sound_flag back to 0).
  void restart() { start({}); }

  std::vector<DrawnText> texts() const;
  // The events from the index given on.
  std::vector<std::string> events_from(std::size_t first) const;
  std::size_t count_events(const std::string& event) const;

  // Whether some pixel of the cells from (x, y), chars wide and rows high, has the colour.
  bool cells_have(int x, int y, int chars, int rows, int color) const;
  // Whether every pixel of the rectangle has the colour.
  bool all_pixels(int x0, int y0, int x1, int y1, int color) const;

  int exit_code_ = -1;
};

}  // namespace menu_test
