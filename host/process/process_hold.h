#pragma once
// A hold on a child process and every process it starts, whatever those do to leave its
// process group or session (setsid, a double fork): a cgroup of its own where one can be made
// (cgroup v2, below the host's own cgroup), else the host as the subreaper of its descendants
// (PR_SET_CHILD_SUBREAPER), so that an orphan comes back to the host instead of to init, and
// the processes below the child and the orphans the host adopted are found and ended.

#include <sys/types.h>

#include <set>
#include <string>

namespace host {

// Whether a cgroup may be used where one can be made (the default); off, every hold is of the
// subreaper kind, for the tests of that kind.
void use_cgroups(bool allowed);

class ProcessHold {
 public:
  ProcessHold() = default;
  ProcessHold(const ProcessHold&) = delete;
  ProcessHold& operator=(const ProcessHold&) = delete;
  ~ProcessHold();

  // Before the child is forked: makes the cgroup where one can be made.
  void prepare();
  // In the host, after the fork and before the child goes on to its program: the child goes
  // into the cgroup, else the host becomes a subreaper and counts the child as its own.
  void take(pid_t child);
  // Sends SIGKILL to every process of the hold, the child included (which the caller reaps).
  void kill_all();
  // Once the caller has reaped the child: ends whatever of the hold is left, waits until it is
  // gone (reaping what the host adopted) and lets go of the cgroup.
  void clear();

  bool in_cgroup() const { return !cgroup_.empty(); }

 private:
  std::string cgroup_;  // the cgroup's folder; empty when the hold is of the subreaper kind
  pid_t child_ = -1;
  std::set<pid_t> ended_;  // processes of the hold that were sent SIGKILL, to wait for
};

}  // namespace host
