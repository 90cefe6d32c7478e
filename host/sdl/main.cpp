// plamen: the magazine in a window on the desktop.

#include <cstdio>
#include <string_view>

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

constexpr int kUsageError = 64;
constexpr const char* kUsage =
    "usage: plamen\n"
    "  shows the magazine in a window; the current folder holds Plamen.cfg and EGAVGA.BGI\n"
    "  (plamen-headless runs it without a window)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (host::asks_for_help(arg)) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "plamen: unknown option %s\n%s", argv[1], kUsage);
    return kUsageError;
  }
  host::sdl::SdlHost window;
  return app::run_plamen(window);
}
