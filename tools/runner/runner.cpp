/*
 * Runs the program once on a headless host, then gathers its ending, globals, screen, trace and
 * sound into one result.
 */
#include "tools/runner/runner.h"

#include "app/program.h"
#include "screen/dos/halt.h"
#include "screen/toolkit/program_run.h"

namespace runner {

RunResult run_headless(const RunOptions& options) {
  host::HeadlessHost headless(options);
  headless.storage().inject_faults(options.file_faults);
  headless.queue_keys(options.keys);
  headless.queue_timed_keys(options.timed_keys);
  RunResult result;
  screen::ProgramRun run(headless);
  try {
    result.exit_code = app::run_plamen_in_current_run();
    result.stop = RunResult::Stop::kHalt;
  } catch (const host::RunStopped& stopped) {
    // Every reason but idle is reported as kUntil; exit_code stays 0 on this path, and other
    // exceptions pass to the caller.
    const bool idle = stopped.reason == host::RunStopped::Reason::kIdle;
    result.stop = idle ? RunResult::Stop::kIdle : RunResult::Stop::kUntil;
    headless.trace(idle ? "idle" : "until");
  }
  result.globals = screen::globals();
  // Comes before the samples are collected below.
  headless.finish_audio();
  result.end_ms = headless.now_ms();
  // Without a frame from the host, the result keeps its default one.
  if (headless.frame() != nullptr) result.frame = *headless.frame();
  result.trace = headless.trace_lines();
  result.audio = headless.audio();
  result.console = headless.console_text();
  result.keys_left = headless.keys_left();
  return result;
}

}  // namespace runner
