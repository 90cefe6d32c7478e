#pragma once
// A run in graphics mode for benchmarks: a headless host in the program's folder.

#include <filesystem>

#include "host/headless/headless_host.h"
#include "screen/toolkit/program_run.h"
#include "screen/toolkit/toolkit.h"

namespace bench_support {

// The headless host of the benchmarks, in the program's folder; it lives as long as the
// process.
inline host::HeadlessHost& bench_host() {
  static host::HeadlessHost headless({.trace = {}, .folder = PLAMEN_RUN_DIR});
  return headless;
}

// Enters graphics mode once in a run on the benchmarks' host.
inline void enter_graphics_mode() {
  static screen::ProgramRun run(bench_host());
  static const bool ready = [] {
    screen::reset_screen();
    return true;
  }();
  (void)ready;
}

}  // namespace bench_support
