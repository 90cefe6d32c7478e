#include "menus/settings_dialog.h"

#include <array>

#include "screen/dos/console.h"
#include "screen/dos/io_check.h"
#include "screen/dos/settings_file.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace menus {

using screen::Color;

namespace {

using screen::box_row;
using screen::repeat;
using screen::ScreenText;
using screen::TextRow;

// The shaded background: 33 rows of light shade, the first at y = 1, then 8 to 256.
constexpr screen::Color kShadeColor = screen::Color::kYellow;
constexpr ScreenText kShadeRow = repeat(78, "░");
constexpr std::int16_t kShadeLastY = 256;

constexpr std::array<TextRow, 4> kTitleRows = {{
    {Color::kLightCyan, 197, 24, box_row(" ┌", "─", 25, "┐")},
    {Color::kLightCyan, 197, 32, "█│Nastavení casopisu Plamen│█"},
    {Color::kLightCyan, 197, 40, box_row("█└", "─", 25, "┘█")},
    {Color::kLightCyan, 197, 48, repeat(29, "▀")},
}};

// One pass of the dialog: the two mark cells erased, the option box and the action box.
constexpr std::array<TextRow, 12> kDialogRows = {{
    {Color::kBlack, 215, 88, "█"},
    {Color::kBlack, 215, 80, "█"},
    {Color::kWhite, 190, 72, box_row(" ┌", "─", 27, "┐")},
    {Color::kWhite, 190, 80, "▒│[ ] Zvuk zapnut (klávesa 1)│▒"},
    {Color::kWhite, 190, 88, "▒│[ ] Zvuk vypnut (klávesa 0)│▒"},
    {Color::kWhite, 190, 96, box_row("▒└", "─", 27, "┘▒")},
    {Color::kWhite, 190, 104, repeat(31, "▒")},
    {Color::kWhite, 200, 184, box_row(" ┌", "─", 25, "┐")},
    {Color::kWhite, 200, 192, "▓│Ulozit na disk(klávesa +)│▓"},
    {Color::kWhite, 200, 200, "▓│Zpet do hlavniho menu - 9│▓"},
    {Color::kWhite, 200, 208, box_row("▓└", "─", 25, "┘▓")},
    {Color::kWhite, 200, 216, repeat(29, "▓")},
}};
static_assert(kDialogRows[3].text.size() == kDialogRows[5].text.size() &&
              kDialogRows[8].text.size() == kDialogRows[10].text.size());

// The rows of the option and action boxes that a reader chooses, with the key each names. The
// shaded ends of the option rows read as the background's shade, which lies nearer to the
// text grid, so the action box shows the dialog.
constexpr std::array<screen::Choice, 4> kDialogChoices = {{
    screen::row_choice(kDialogRows[3], '1', kDialogRows[8]),
    screen::row_choice(kDialogRows[4], '0', kDialogRows[8]),
    screen::row_choice(kDialogRows[8], '+'),
    screen::row_choice(kDialogRows[9], '9'),
}};

// The mark between the brackets of the "on" line, or of the "off" line when the flag is 0.
constexpr screen::Color kMarkColor = screen::Color::kLightRed;
constexpr std::int16_t kMarkX = 215;
constexpr std::int16_t kMarkOnY = 80;
constexpr std::int16_t kMarkOffY = 88;

// The confirmation tone of the key 1, played whatever the flag was.
constexpr std::uint16_t kConfirmHz = 100;
constexpr std::uint16_t kConfirmMs = 100;

constexpr std::int16_t kConfirmationX = 60;
constexpr std::int16_t kConfirmationY = 270;
constexpr ScreenText kConfirmation = "Konfigurace ulozena na disk. Stisknete jakoukoliv klavesu...";
constexpr ScreenText kConfirmationBlank = repeat(60, "█");
static_assert(kConfirmation.size() <= kConfirmationBlank.size());

// Where the checks of the save stand, as printed in a run-time error report.
constexpr screen::CodeLocation kCreateCheck{0x0003, 0x0412};
constexpr screen::CodeLocation kWriteCheck{0x0003, 0x0435};
constexpr screen::CodeLocation kCloseCheck{0x0003, 0x0449};

void draw_dialog_pass() {
  screen::draw_text_rows(kDialogRows);
  screen::set_color(kMarkColor);
  screen::out_text_xy(kMarkX, screen::globals().sound_flag != 0 ? kMarkOnY : kMarkOffY, "X");
}

}  // namespace

std::span<const screen::Choice> settings_dialog_choices() {
  return kDialogChoices;
}

void draw_settings_screen() {
  screen::reset_screen();
  screen::set_color(kShadeColor);
  screen::out_text_xy(1, 1, kShadeRow);
  screen::draw_repeated(1, 8, kShadeLastY, kShadeRow);
  screen::draw_text_rows(kTitleRows);
}

void save_settings() {
  screen::settings_rewrite();
  screen::io_check(kCreateCheck);
  screen::settings_write_integer(screen::globals().sound_flag);
  screen::io_check(kWriteCheck);
  screen::settings_close_write();
  screen::io_check(kCloseCheck);
  // Drawn in the colour still current: the mark's.
  screen::out_text_xy(kConfirmationX, kConfirmationY, kConfirmation);
  screen::read_key();
  screen::set_color(screen::Color::kBlack);
  screen::out_text_xy(kConfirmationX, kConfirmationY, kConfirmationBlank);
}

void run_settings_dialog() {
  draw_settings_screen();
  for (;;) {
    draw_dialog_pass();
    screen::show_mouse_pointer();
    switch (screen::read_key()) {
      case '9':
        return;
      case '1':
        screen::globals().sound_flag = 1;
        screen::tone_on(kConfirmHz);
        screen::wait_ms(kConfirmMs);
        screen::tone_off();
        break;
      case '0':
        screen::globals().sound_flag = 0;
        break;
      case '+':
        save_settings();
        break;
      default:
        break;
    }
  }
}

}  // namespace menus
