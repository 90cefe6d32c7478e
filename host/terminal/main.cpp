// plamen-terminal: the magazine in a terminal, as text in its colours.

#include "app/program.h"
#include "host/terminal/terminal_host.h"

int main() {
  host::terminal::TerminalHost machine;
  return app::run_plamen(machine);
}
