// plamen-terminal: the magazine in a terminal, as text in its colours.

#include "app/program.h"
#include "host/help_option.h"
#include "host/terminal/terminal_host.h"

namespace {

constexpr const char* kUsage =
    "usage: plamen-terminal\n"
    "  shows the magazine as text in this terminal; the current folder holds Plamen.cfg and\n"
    "  EGAVGA.BGI\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = host::answer_bare_command_line(argc, argv, "plamen-terminal", kUsage)) {
    return *status;
  }
  host::terminal::TerminalHost terminal;
  return app::run_plamen(terminal);
}
