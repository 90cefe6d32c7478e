// plamen-terminal-probe: the terminal host running one fixed scenario, for the measurements of
// tools/terminal_checks.
//
//   --scenario echo-keys   a blue screen, then keys read until Ctrl+Break (or the terminal
//                          goes), each drawn at the top left in another colour, as the
//                          magazine echoes a key in its indicator
//   --scenario program     the magazine itself (the default)

#include <cstdio>
#include <string>
#include <string_view>

#include "app/program.h"
#include "host/terminal/terminal_host.h"
#include "screen/dos/console.h"
#include "screen/dos/halt.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/program_run.h"
#include "screen/toolkit/toolkit.h"

namespace {

int echo_keys(host::Host& terminal) {
  screen::ProgramRun run(terminal);
  try {
    screen::reset_screen();
    screen::set_bk_color(1);
    screen::out_text_xy(8, 8, "plamen-terminal-probe");
    for (int n = 1;; ++n) {
      const std::uint8_t key = screen::read_key();
      screen::set_color(n % 2 != 0 ? 14 : 4);
      screen::out_text_xy(0, 200, screen::ScreenText::of_byte(key));
    }
  } catch (const screen::ProgramHalt& halt) {
    return halt.exit_code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view scenario = argc == 3 && std::string_view(argv[1]) == "--scenario"
                                        ? std::string_view(argv[2])
                                        : std::string_view(argc == 1 ? "program" : "");
  if (scenario != "program" && scenario != "echo-keys") {
    std::fputs("usage: plamen-terminal-probe [--scenario program|echo-keys]\n", stderr);
    return 64;
  }
  host::terminal::TerminalHost terminal;
  if (scenario == "program") return app::run_plamen(terminal);
  return echo_keys(terminal);
}
