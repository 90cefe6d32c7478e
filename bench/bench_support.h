#pragma once
// A machine in graphics mode for benchmarks: a headless host in the program's folder.

#include <filesystem>

#include "host/headless/headless_host.h"
#include "screen/machine.h"
#include "screen/toolkit.h"

namespace bench_support {

// Enters graphics mode once on a headless machine that lives as long as the process.
inline void enter_graphics_mode() {
  static host::HeadlessHost machine({.echo_console = false, .folder = PLAMEN_RUN_DIR});
  static screen::MachineRun run(machine);
  static const bool ready = [] {
    screen::reset_screen();
    return true;
  }();
  (void)ready;
}

}  // namespace bench_support
