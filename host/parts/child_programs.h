#pragma once
// The programs part: a program that the program starts, run in the program's folder while the
// host waits for it, what it prints handed on as it comes, and killed when it runs past a limit
// of real time.

#include <functional>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

// How long a started program may run, in real time, before it is killed.
inline constexpr unsigned kDefaultChildLimitSeconds = 60;

struct ChildOutcome {
  int status = -1;      // its exit status; -1 when it could not be started or was killed
  bool killed = false;  // it ran past the limit
};

// Starts the program at path with args in the folder open as folder (a relative path is walked
// below it, as ChildProcess::start says) and waits for it, up to limit_s seconds; at the limit
// it is ended with everything it started. What it prints goes to output from the calling
// thread, each piece as it comes; after each piece shown() is called, when given (a host that
// presents shows the screen).
ChildOutcome run_child_waiting(const std::string& path, const std::vector<std::string>& args,
                               int folder, ProgramOutput& output,
                               unsigned limit_s = kDefaultChildLimitSeconds,
                               const std::function<void()>& shown = {});

}  // namespace host
