#pragma once
// Starting another program as a child process, directly (no shell, no search of PATH), in a
// process group of its own and in a hold on every process it starts (a cgroup, or the host as
// their subreaper), so that ending it ends whatever it started as well, even what left its
// group or session.

#include <fcntl.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/process/process_hold.h"

namespace host {

// Runs the program at path with args, waits for it and returns its exit status, or -1 when
// it could not be started or did not exit normally.
int run_child_process(const std::string& path, const std::vector<std::string>& args);

// A folder open as a descriptor, for the folder a child runs in; by default the current
// directory.
struct Folder {
  Folder() = default;
  Folder(int open_fd) : fd(open_fd) {}  // NOLINT: a descriptor is a folder
  int fd = AT_FDCWD;
};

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

  // Starts the program at path with args in the folder open as folder (AT_FDCWD: the current
  // directory) and the current environment. An absolute path is the caller's own choice and
  // is run as it stands; a relative one is walked below folder, never through a link (but for
  // its drive folder), and the very file that walk opened is the one run. When on_end is
  // given, a watcher thread calls it once the child has ended (from that thread). Returns
  // false when the program could not be started.
  bool start(const std::string& path, const std::vector<std::string>& args, Folder folder = {},
             std::function<void()> on_end = {});

  // The child's standard output and error go to this file (a relative name is taken in the
  // folder given to start()), made anew at each start (never through a link); when it cannot
  // be made they go nowhere. Set before start().
  void send_output_to(std::string log) { log_ = std::move(log); }

  // Waits for the child to end, reaps it, ends whatever it started that is still running, and
  // returns its exit status, or -1 when it did not exit normally (or was never started).
  int finish();

  // Ends the child and every process it started at once, and reaps the child.
  void kill();

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  ProcessHold hold_;
  std::thread watcher_;
  std::string log_;
};

}  // namespace host
