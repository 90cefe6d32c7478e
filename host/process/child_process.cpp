#include "host/process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace host {

int run_child_process(const std::string& path, const std::vector<std::string>& args) {
  ChildProcess child;
  if (!child.start(path, args, {})) return -1;
  return child.finish();
}

ChildProcess::~ChildProcess() {
  kill();
}

bool ChildProcess::start(const std::string& path, const std::vector<std::string>& args,
                         const std::filesystem::path& folder, std::function<void()> on_end) {
  if (started()) return false;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  int log = -1;
  if (!log_.empty()) {
    log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (log < 0) log = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (log >= 0) {
      posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
      posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    }
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (log >= 0) close(log);
  if (spawned != 0) return false;
  pid_ = pid;
  if (on_end) {
    // The watcher only learns that the child ended and leaves it unreaped, so its process id
    // stays taken until finish() reaps it: kill() can never hit another process.
    watcher_ = std::thread([pid, report = std::move(on_end)] {
      siginfo_t info{};
      while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0) {
        if (errno != EINTR) break;
      }
      report();
    });
  }
  return true;
}

int ChildProcess::finish() {
  if (!started()) return -1;
  if (watcher_.joinable()) watcher_.join();
  int status = 0;
  pid_t reaped = 0;
  while ((reaped = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (reaped < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void ChildProcess::kill() {
  if (!started()) return;
  ::kill(pid_, SIGKILL);
  finish();
}

}  // namespace host
