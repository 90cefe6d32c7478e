#include "app/farewell_screen.h"

#include <array>
#include <string_view>

#include "screen/console.h"
#include "screen/globals.h"
#include "screen/graphics.h"
#include "screen/halt.h"
#include "screen/toolkit.h"

namespace app {

using screen::ScreenText;

namespace {

constexpr ScreenText kShade = screen::repeat(78, "░");

// The block letters of the name, five rows each: '#' is a dark-shade cell.
struct BlockLetter {
  std::size_t column;
  std::array<std::string_view, 5> rows;
};
constexpr std::array<BlockLetter, 6> kNameLetters = {{
    {7, {"###.", "#..#", "###.", "#...", "#..."}},        // P
    {13, {"#...", "#...", "#...", "#...", "####"}},       // L
    {19, {".##.", "#..#", "####", "#..#", "#..#"}},       // A
    {25, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},  // M
    {32, {"####", "#...", "####", "#...", "####"}},       // E
    {38, {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},  // N
}};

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

struct FarewellRow {
  std::int16_t y;
  ScreenText text;
};

// Every row after the first, drawn in colour 2 from the top down.
constexpr std::array<FarewellRow, 22> kFarewellRows = {{
    {8, kShade},
    {16, name_row(0)},
    {24, screen::overlay(name_row(1), 51, "Issue 2")},
    {32, name_row(2)},
    {40, name_row(3)},
    {48, name_row(4)},
    {56, kShade},
    {64, kShade},
    {72, "░░░░░░░░░░░░░░░▒░░▒░▒▒▒░▒░░░▒░░░░░▒░░░▒░░▒▒░░░▒▒░░░▒▒░░▒▒▒░▒░▒░░▒░▒▒▒░░░░░░░░░"},
    {80, "░░░░░░░░░░░░░░░▒▒░▒░▒░░░▒░░░▒░░░░░▒▒░▒▒░▒░░▒░▒░░░░▒░░▒░░░▒░▒░▒▒░▒░▒░░░░░░░░░░░"},
    {88, "░░░░░░░░░░░░░░░▒░▒▒░▒▒▒░▒░▒░▒░░░░░▒░▒░▒░▒▒▒▒░▒░▒▒░▒▒▒▒░░▒░░▒░▒░▒▒░▒▒▒░░░░░░░░░"},
    {96, "░░░░░░░░░░░░░░░▒░░▒░▒░░░▒░▒░▒░░░░░▒░░░▒░▒░░▒░▒░░▒░▒░░▒░▒░░░▒░▒░░▒░▒░░░░░░░░░░░"},
    {104, "░░░░░░░░░░░░░░░▒░░▒░▒▒▒░░▒░▒░░░░░░▒░░░▒░▒░░▒░░▒▒░░▒░░▒░▒▒▒░▒░▒░░▒░▒▒▒░░░░░░░░░"},
    {112, kShade},
    {120, kShade},
    {128, kShade},
    {136, screen::overlay(kShade, 29, "┌───┐")},
    {144, screen::overlay(kShade, 29, "│QZR│")},
    {152, screen::overlay(kShade, 29, "└───┘")},
    {160, kShade},
    {168, screen::overlay(kShade, 59, "Only Czech")},
    {176, kShade},
}};

constexpr ScreenText kExitPrompt = " Press any key to return to operation system";

struct ClosingTone {
  std::uint16_t hz;
  std::uint16_t ms;
};
constexpr std::array<ClosingTone, 3> kClosingTones = {{{920, 600}, {220, 300}, {90, 100}}};

}  // namespace

void show_farewell_screen() {
  screen::reset_screen();
  screen::set_color(7);
  screen::out_text_xy(1, 1, kShade);
  screen::set_color(2);
  for (const FarewellRow& row : kFarewellRows) screen::out_text_xy(1, row.y, row.text);
}

void run_exit_sequence() {
  screen::reset_screen();
  show_farewell_screen();
  if (screen::sound_flag == 1) {
    for (const ClosingTone& tone : kClosingTones) {
      screen::tone_on(tone.hz);
      screen::wait_ms(tone.ms);
      screen::tone_off();
    }
  }
  screen::set_color(4);
  screen::out_text_xy(120, 200, kExitPrompt);
  screen::read_key();
  screen::halt_program(0);
}

}  // namespace app
