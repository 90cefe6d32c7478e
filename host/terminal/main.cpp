// plamen-terminal: the magazine in a terminal, as text in its colours.

#include <cstdio>
#include <string_view>

#include "app/program.h"
#include "host/help_option.h"
#include "host/terminal/terminal_host.h"

namespace {

constexpr int kUsageError = 64;
constexpr const char* kUsage =
    "usage: plamen-terminal\n"
    "  shows the magazine as text in this terminal (80 x 60); the current folder holds\n"
    "  Plamen.cfg and EGAVGA.BGI\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (host::asks_for_help(argv[1])) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "plamen-terminal: unknown option %s\n%s", argv[1], kUsage);
    return kUsageError;
  }
  host::terminal::TerminalHost terminal;
  return app::run_plamen(terminal);
}
