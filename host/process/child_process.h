#pragma once
// Starting another program as a child process, directly (no shell, no search of PATH).

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace host {

// Runs the program at path with args, waits for it and returns its exit status, or -1 when
// it could not be started or did not exit normally.
int run_child_process(const std::string& path, const std::vector<std::string>& args);

// A child process that a window can wait for while it keeps handling its own events: a
// watcher thread blocks until the child ends and reports it, and the child can be ended and
// reaped at once when the window goes away.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is ended and reaped.
  ~ChildProcess();

  // Starts the program at path with args in folder (the current directory when empty) and
  // the current environment; a relative path is taken from folder. When on_end is given, a
  // watcher thread calls it once the child has ended (from that thread). Returns false when
  // the program could not be started.
  bool start(const std::string& path, const std::vector<std::string>& args,
             const std::filesystem::path& folder, std::function<void()> on_end = {});

  // The child's standard output and error go to this file, made anew at each start (never
  // through a link); when it cannot be made they go nowhere. Set before start().
  void send_output_to(std::filesystem::path log) { log_ = std::move(log); }

  // Waits for the child to end, reaps it and returns its exit status, or -1 when it did not
  // exit normally (or was never started).
  int finish();

  // Ends the child at once and reaps it.
  void kill();

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::thread watcher_;
  std::filesystem::path log_;
};

}  // namespace host
