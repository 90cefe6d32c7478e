#include "host/process/child_process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/files/below_folder.h"
#include "host/files/fd.h"

extern char** environ;

namespace host {

namespace {

// The program file to run, opened once: what is run is what was checked.
Fd open_program(const std::string& path, int folder) {
  if (!path.empty() && path.front() == '/') {
    Fd fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
    return fd;
  }
  Reached program = open_below(folder, path, Reach::kProgram);
  return std::move(program.fd);
}

// The file the child's output goes to, made anew in folder, or the null device.
Fd open_log(const std::string& log, int folder) {
  if (log.empty()) return Fd();
  Fd fd(::openat(folder, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) fd = Fd(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  return fd;
}

// In the child between fork and exec, where only async-signal-safe calls may be made: its own
// process group, the word of the host that it is held (a byte on go), its output, the folder,
// then the program from its descriptor. An exec that fails writes its errno into report and
// ends the child.
[[noreturn]] void become_program(int program, int folder, int log, char* const* argv, int report,
                                 int go) {
  ::setpgid(0, 0);
  char word = 0;
  while (::read(go, &word, 1) < 0 && errno == EINTR) {
  }
  if (log >= 0) {
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
  }
  int error = 0;
  if (folder != AT_FDCWD && ::fchdir(folder) != 0) error = errno;
  // A script is read by its interpreter through /dev/fd, so its descriptor stays open there.
  if (error == 0) ::fcntl(program, F_SETFD, 0);
  if (error == 0) {
    // fexecve runs the file behind the descriptor (glibc: execveat with AT_EMPTY_PATH).
    ::fexecve(program, argv, environ);
    error = errno;
  }
  [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

int run_child_process(const std::string& path, const std::vector<std::string>& args) {
  ChildProcess child;
  if (!child.start(path, args)) return -1;
  return child.finish();
}

ChildProcess::~ChildProcess() {
  kill();
}

bool ChildProcess::start(const std::string& path, const std::vector<std::string>& args, Folder in,
                         std::function<void()> on_end) {
  const int folder = in.fd;
  if (started()) return false;
  const Fd program = open_program(path, folder);
  if (!program.valid()) return false;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const Fd report_read(report[0]);
  Fd report_write(report[1]);
  int go[2];
  if (::pipe2(go, O_CLOEXEC) != 0) return false;
  const Fd go_read(go[0]);
  Fd go_write(go[1]);
  const Fd log = open_log(log_, folder);
  hold_.prepare();
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    become_program(program.get(), folder, log.get(), argv.data(), report_write.get(),
                   go_read.get());
  }
  // Set on both sides, so that the group exists whichever runs first.
  ::setpgid(pid, pid);
  hold_.take(pid);
  [[maybe_unused]] const ssize_t told = ::write(go_write.get(), "g", 1);
  go_write = Fd();
  report_write = Fd();
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report_read.get(), &error, sizeof error)) < 0 && errno == EINTR) {
  }
  pid_ = pid;
  if (got > 0) {
    finish();
    return false;
  }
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
  hold_.clear();
  if (reaped < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void ChildProcess::kill() {
  if (!started()) return;
  // The child leads its own group, and its hold has everything it started besides.
  if (::kill(-pid_, SIGKILL) != 0) ::kill(pid_, SIGKILL);
  hold_.kill_all();
  finish();
}

}  // namespace host
