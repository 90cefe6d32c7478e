#pragma once
// A started program as the thread that waits for it sees it: what it printed and whether it
// ended, handed over from the child's watcher thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/process/child_process.h"

namespace host {

// The child's watcher also calls wake (when given) with each piece and at the end, to rouse a wait
// that sleeps elsewhere than in wait_until.
class ChildRun {
 public:
  explicit ChildRun(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  // As ChildProcess::start says; its output is kept for hand_on.
  bool start(const std::string& path, const std::vector<std::string>& args, int folder);
  // Hands what the program printed since the last call to output, on the calling thread.
  // Returns true once it has ended and the last of what it printed was handed on.
  bool hand_on(ProgramOutput& output);
  // Sleeps until there is something to hand on, the program ended, or deadline; false at the
  // deadline with nothing new.
  bool wait_until(std::chrono::steady_clock::time_point deadline);

  int finish() { return child_.finish(); }
  void kill() { child_.kill(); }

 private:
  // What the watcher thread reports.
  void news(const std::function<void()>& change);

  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string printed_;  // not handed on yet
  bool ended_ = false;
  // Last, so that it goes first: its watcher thread, which uses the members above, ends with it.
  ChildProcess child_;
};

}  // namespace host
