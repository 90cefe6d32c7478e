#include "tools/runner/runner.h"

#include "app/program.h"
#include "screen/dos/halt.h"
#include "screen/dos/machine.h"

namespace runner {

RunResult run_headless(const RunOptions& options) {
  host::HeadlessHost machine(options);
  machine.storage().inject_faults(options.file_faults);
  machine.queue_keys(options.keys);
  machine.queue_timed_keys(options.timed_keys);
  RunResult result;
  screen::MachineRun run(machine);
  try {
    result.exit_code = app::run_plamen_on_machine();
    result.stop = RunResult::Stop::kHalt;
  } catch (const host::RunStopped& stopped) {
    const bool idle = stopped.reason == host::RunStopped::Reason::kIdle;
    result.stop = idle ? RunResult::Stop::kIdle : RunResult::Stop::kUntil;
    machine.trace(idle ? "idle" : "until");
  }
  result.globals = screen::globals();
  machine.finish_audio();
  result.end_ms = machine.now_ms();
  if (machine.frame() != nullptr) result.frame = *machine.frame();
  result.trace = machine.trace_lines();
  result.audio = machine.audio();
  result.console = machine.console_text();
  result.keys_left = machine.keys_left();
  return result;
}

}  // namespace runner
