/*
 * Runs a child to its end or the time limit, whichever comes first, blocking the caller meanwhile.
 */
#include "host/parts/child_programs.h"

#include <condition_variable>
#include <mutex>

#include "host/process/child_process.h"

namespace host {

ChildOutcome run_child_waiting(const std::string& path, const std::vector<std::string>& args,
                               int folder, unsigned limit_s, const std::string& log) {
  // Declared before child, so they are destroyed after it: its callback refers to them.
  std::mutex mutex;
  std::condition_variable ended_signal;
  bool ended = false;
  ChildProcess child;
  if (!log.empty()) child.send_output_to(log);
  const bool started = child.start(path, args, folder, [&] {
    const std::lock_guard<std::mutex> lock(mutex);
    ended = true;
    ended_signal.notify_one();
  });
  if (!started) return {};
  bool in_time = false;
  {
    std::unique_lock<std::mutex> lock(mutex);
    // The flag catches a child that ended before this wait began, and spurious wake-ups.
    in_time = ended_signal.wait_for(lock, std::chrono::seconds(limit_s), [&] { return ended; });
  }
  if (in_time) return {.status = child.finish()};
  child.kill();
  return {.status = -1, .killed = true};
}

}  // namespace host
