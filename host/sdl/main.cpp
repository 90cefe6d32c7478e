// plamen: the magazine in a window on the desktop.

#include "app/program.h"
#include "host/sdl/sdl_host.h"

int main() {
  host::sdl::SdlHost machine;
  return app::run_plamen(machine);
}
