#include "host/parts/child_programs.h"

#include <chrono>

#include "host/parts/child_run.h"

namespace host {

ChildOutcome run_child_waiting(const std::string& path, const std::vector<std::string>& args,
                               int folder, ProgramOutput& output, unsigned limit_s,
                               const std::function<void()>& shown) {
  ChildRun run;
  if (!run.start(path, args, folder)) return {};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
  bool in_time = true;
  while (in_time) {
    in_time = run.wait_until(deadline);
    const bool ended = run.hand_on(output);
    if (shown) shown();
    if (ended) return {.status = run.finish()};
  }
  // What it printed before it was ended shows too.
  run.kill();
  run.hand_on(output);
  return {.status = -1, .killed = true};
}

}  // namespace host
