#pragma once
// The programs part: a program that the program starts, run in the program's folder while the
// host waits for it, and killed when it runs past a limit of real time.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace host {

// How long a started program may run, in real time, before it is killed.
inline constexpr unsigned kDefaultChildLimitSeconds = 60;

struct ChildOutcome {
  int status = -1;      // its exit status; -1 when it could not be started or was killed
  bool killed = false;  // it ran past the limit
};

// Starts the program at path with args in the folder open as folder (a relative path is walked
// below it, as ChildProcess::start says) and waits for it, up to limit_s seconds; at the limit
// it is ended with everything it started. Its output goes to the file log in the folder when
// one is named, else where the host's goes.
ChildOutcome run_child_waiting(const std::string& path, const std::vector<std::string>& args,
                               int folder, unsigned limit_s = kDefaultChildLimitSeconds,
                               const std::string& log = {});

}  // namespace host
