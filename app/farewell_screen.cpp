/*
 * Draws a full screen of shaded text rows and ends the program after it. The rows are built at
 * compile time: a field of light shade, 78 cells wide, into which the block letters and short
 * texts are set. The exit sequence shows this screen, plays its tones if sound is on, prints a
 * prompt, waits for one key and halts with code 0.
 */
#include "app/farewell_screen.h"

#include <array>
#include <string_view>

#include "screen/dos/console.h"
#include "screen/dos/halt.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace app {

using screen::ScreenText;

namespace {

constexpr ScreenText kShade = screen::repeat(78, "░");

// The block letters of the name, five rows each: '#' is a dark-shade cell.
struct BlockLetter {
  std::size_t column;
  std::array<std::string_view, 5> rows;
};
// Columns count cells from 0 within the row, and a letter is as wide as its strings: M at 25 fills
// cells 25 to 29, so E can start at 32.
constexpr std::array<BlockLetter, 6> kNameLetters = {{
    {7, {"###.", "#..#", "###.", "#...", "#..."}},        // P
    {13, {"#...", "#...", "#...", "#...", "####"}},       // L
    {19, {".##.", "#..#", "####", "#..#", "#..#"}},       // A
    {25, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},  // M
    {32, {"####", "#...", "####", "#...", "####"}},       // E
    {38, {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},  // N
}};

// Starts from the plain field and overwrites only the '#' cells, so a '.' keeps the light shade.
// Row 0 of P, "###.", darkens columns 7, 8 and 9.
constexpr ScreenText name_row(std::size_t row) {
  ScreenText text = kShade;
  for (const BlockLetter& letter : kNameLetters) {
    const std::string_view cells = letter.rows[row];
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] == '#') text.set(letter.column + i, 0xB2);  // ▓
    }
  }
  return text;
}

// Every row after the first, drawn in colour 2 from y = 8 down.
constexpr screen::Color kRowsColor = screen::Color::kGreen;
constexpr std::int16_t kRowsY = 8;
constexpr std::array<ScreenText, 22> kFarewellRows = {
    kShade,
    name_row(0),
    screen::overlay(name_row(1), 51, "Issue 2"),
    name_row(2),
    name_row(3),
    name_row(4),
    kShade,
    kShade,
    "░░░░░░░░░░░░░░░▒░░▒░▒▒▒░▒░░░▒░░░░░▒░░░▒░░▒▒░░░▒▒░░░▒▒░░▒▒▒░▒░▒░░▒░▒▒▒░░░░░░░░░",
    "░░░░░░░░░░░░░░░▒▒░▒░▒░░░▒░░░▒░░░░░▒▒░▒▒░▒░░▒░▒░░░░▒░░▒░░░▒░▒░▒▒░▒░▒░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░▒░▒▒░▒▒▒░▒░▒░▒░░░░░▒░▒░▒░▒▒▒▒░▒░▒▒░▒▒▒▒░░▒░░▒░▒░▒▒░▒▒▒░░░░░░░░░",
    "░░░░░░░░░░░░░░░▒░░▒░▒░░░▒░▒░▒░░░░░▒░░░▒░▒░░▒░▒░░▒░▒░░▒░▒░░░▒░▒░░▒░▒░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░▒░░▒░▒▒▒░░▒░▒░░░░░░▒░░░▒░▒░░▒░░▒▒░░▒░░▒░▒▒▒░▒░▒░░▒░▒▒▒░░░░░░░░░",
    kShade,
    kShade,
    kShade,
    screen::overlay(kShade, 29, "┌───┐"),
    screen::overlay(kShade, 29, "│QZR│"),
    screen::overlay(kShade, 29, "└───┘"),
    kShade,
    screen::overlay(kShade, 59, "Only Czech"),
    kShade,
};

constexpr ScreenText kExitPrompt = " Press any key to return to operation system";

struct ClosingTone {
  std::uint16_t hz;
  std::uint16_t ms;
};
constexpr std::array<ClosingTone, 3> kClosingTones = {{{920, 600}, {220, 300}, {90, 100}}};

}  // namespace

void show_farewell_screen() {
  screen::reset_screen();
  screen::set_color(screen::Color::kLightGray);
  // The first row is drawn apart from the table because it has its own colour, light grey.
  screen::out_text_xy(1, 1, kShade);
  screen::draw_lines(1, kRowsY, kRowsColor, kFarewellRows);
}

void run_exit_sequence() {
  screen::reset_screen();
  show_farewell_screen();
  // Any flag value other than 1 goes straight to the prompt.
  if (screen::globals().sound_flag == 1) {
    for (const ClosingTone& tone : kClosingTones) {
      screen::tone_on(tone.hz);
      // The tone sounds until tone_off, so this wait sets its length; the three add up to 1000 ms.
      screen::wait_ms(tone.ms);
      screen::tone_off();
    }
  }
  screen::set_color(screen::Color::kRed);
  screen::out_text_xy(120, 200, kExitPrompt);
  screen::read_key();
  screen::halt_program(0);
}

}  // namespace app
