// What an update of the terminal sends: every row first; then only the rows whose pixels were
// written since, and of those only the ones whose text changed; every row again for another
// picture, a new palette or a terminal that lost what it showed.

#include "host/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using host::Framebuffer;
using host::kTextColumns;
using host::terminal::ColourDepth;
using host::terminal::TerminalScreen;

// How many rows the update moves the cursor to.
int rows_sent(const std::string& out) {
  int rows = 0;
  for (std::size_t at = out.find(";1H"); at != std::string::npos; at = out.find(";1H", at + 1)) {
    ++rows;
  }
  return rows;
}

// A character on the text grid, its pixel rows marked as the kernel marks them.
void write(Framebuffer& frame, int column, int row, char code, bool mark = true) {
  frame.text[static_cast<std::size_t>(row * kTextColumns + column)] = {
      static_cast<std::uint8_t>(code), 7, 0};
  if (mark) host::mark_rows_written(frame, row * 8, row * 8 + 8);
}

TEST(TerminalScreen, SendsTheRowsWrittenSinceTheLastUpdateThatChanged) {
  auto frame = std::make_unique<Framebuffer>();
  frame->palette = host::kAdapterPalette;
  TerminalScreen screen(ColourDepth::kAnsi16, 25, 80);
  EXPECT_EQ(rows_sent(screen.update(*frame)), 25);
  EXPECT_EQ(screen.update(*frame), "");

  write(*frame, 3, 10, 'a');
  const std::string echo = screen.update(*frame);
  EXPECT_EQ(rows_sent(echo), 1);
  EXPECT_NE(echo.find("\x1b[11;1H"), std::string::npos) << echo;
  // Rows written with what they held send nothing; an unmarked change is not looked for.
  write(*frame, 3, 10, 'a');
  write(*frame, 5, 20, 'b', false);
  EXPECT_EQ(screen.update(*frame), "");

  // Another picture, a palette change and a lost terminal: every row that differs, or all.
  auto other = std::make_unique<Framebuffer>(*frame);
  EXPECT_EQ(rows_sent(screen.update(*other)), 1);
  other->palette[0] = {0, 0, 0xAA};
  EXPECT_EQ(rows_sent(screen.update(*other)), 25);
  screen.forget();
  EXPECT_EQ(rows_sent(screen.update(*other)), 25);
}

}  // namespace
