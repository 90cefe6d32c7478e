/*
 * Takes the program from start-up to its exit code on a given host. The sound flag is read first,
 * then come the intro and the main menu loop. That loop does not return, so a run ends with a
 * ProgramHalt, caught here and turned into the exit code.
 */
#include "app/program.h"

#include "app/intro.h"
#include "app/main_menu.h"
#include "app/touch_choices.h"
#include "screen/dos/halt.h"
#include "screen/dos/io_check.h"
#include "screen/dos/settings_file.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/program_run.h"
#include "screen/toolkit/toolkit.h"

namespace app {

namespace {
// Where the checks of the settings reading stand, as printed in a run-time error report.
constexpr screen::CodeLocation kOpenCheck{0x0000, 0x0091};
constexpr screen::CodeLocation kReadCheck{0x0000, 0x00B4};
constexpr screen::CodeLocation kCloseCheck{0x0000, 0x00CA};
}  // namespace

void read_settings() {
  screen::settings_open_read();
  screen::io_check(kOpenCheck);
  const std::int32_t value = screen::settings_read_integer();
  // The range is tested before the cast to 16 bits, which would turn 40000 into -25536. It also
  // comes ahead of the I/O check of the same read.
  if (value < -32768 || value > 32767) screen::run_time_error(screen::kErrRange, kReadCheck);
  screen::globals().sound_flag = static_cast<std::int16_t>(value);
  screen::io_check(kReadCheck);
  screen::settings_close_read();
  screen::io_check(kCloseCheck);
}

int run_plamen(host::Host& host) {
  host.offer_touch_choices(touch_choices());
  screen::ProgramRun run(host);
  const int exit_code = run_plamen_in_current_run();
  host.program_ended(exit_code);
  return exit_code;
}

int run_plamen_in_current_run() {
  try {
    read_settings();
    screen::reset_screen();
    run_intro();
    run_main_menu();
  } catch (const screen::ProgramHalt& halt) {
    return halt.exit_code;
  }
  return 0;
}

}  // namespace app
