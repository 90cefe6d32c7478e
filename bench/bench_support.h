#pragma once
// A machine in graphics mode for benchmarks: a headless host in the program's folder.

#include <filesystem>

#include "host/headless/headless_host.h"
#include "screen/dos/machine.h"
#include "screen/toolkit/toolkit.h"

namespace bench_support {

// The headless machine of the benchmarks, in the program's folder; it lives as long as the
// process.
inline host::HeadlessHost& bench_machine() {
  static host::HeadlessHost machine({.trace = {}, .folder = PLAMEN_RUN_DIR});
  return machine;
}

// Enters graphics mode once on a run of the benchmarks' machine.
inline void enter_graphics_mode() {
  static screen::MachineRun run(bench_machine());
  static const bool ready = [] {
    screen::reset_screen();
    return true;
  }();
  (void)ready;
}

}  // namespace bench_support
