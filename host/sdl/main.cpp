// plamen: the magazine in a window on the desktop.

#include "app/program.h"
#include "host/help_option.h"
#include "host/sdl/sdl_host.h"

// Read by the leak checker of the sanitizer build only: the D-Bus library that SDL's X11 video
// uses keeps a buffer for the life of the process, which no caller can free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

constexpr const char* kUsage =
    "usage: plamen\n"
    "  shows the magazine in a window; the current folder holds Plamen.cfg and EGAVGA.BGI\n"
    "  (plamen-headless runs it without a window)\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = host::answer_bare_command_line(argc, argv, "plamen", kUsage)) {
    return *status;
  }
  host::sdl::SdlHost window;
  return app::run_plamen(window);
}
