#pragma once
// A machine in graphics mode for benchmarks: a headless host in the program's folder.

#include <filesystem>

#include "host/headless/headless_host.h"
#include "screen/machine.h"
#include "screen/toolkit.h"

namespace bench_support {

// The headless machine of the benchmarks; it lives as long as the process.
inline host::HeadlessHost& bench_machine() {
  static host::HeadlessHost machine({.echo_console = false});
  return machine;
}

// Enters graphics mode once on the benchmarks' machine, in the program's folder.
inline void enter_graphics_mode() {
  static const bool ready = [] {
    std::filesystem::current_path(PLAMEN_RUN_DIR);
    screen::start_machine(bench_machine());
    screen::reset_screen();
    return true;
  }();
  (void)ready;
}

}  // namespace bench_support
