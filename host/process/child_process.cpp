#include "host/process/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// In the child between fork and exec, where only async-signal-safe calls may be made: its own
// process group, the word of the host that it is held (a byte on go), its input and output,
// the folder, then the program from its descriptor. An exec that fails writes its errno into
// report and ends the child.
[[noreturn]] void become_program(int program, int folder, int input, int output, char* const* argv,
                                 int report, int go) {
  ::setpgid(0, 0);
  char word = 0;
  while (::read(go, &word, 1) < 0 && errno == EINTR) {
  }
  if (input >= 0) ::dup2(input, STDIN_FILENO);
  if (output >= 0) {
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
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

using OnOutput = std::function<void(std::string_view)>;

// Reads up to limit bytes from the output pipe once and hands them on; returns how many, 0 at
// its end (or an error).
std::size_t pass_on_output(int pipe, const OnOutput& on_output, std::size_t limit = 4096) {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(pipe, buffer, std::min(limit, sizeof buffer))) < 0 && errno == EINTR) {
  }
  if (got <= 0) return 0;
  on_output(std::string_view(buffer, static_cast<std::size_t>(got)));
  return static_cast<std::size_t>(got);
}

// A descriptor that becomes readable when the process ends, where the system has one.
Fd open_pidfd([[maybe_unused]] pid_t pid) {
#ifdef SYS_pidfd_open
  return Fd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
#else
  return Fd();
#endif
}

// Hands the child's output on until the child has ended, then what the pipe held at that
// moment and no more. The end is seen on the child's pidfd, so a process it left behind holding
// the pipe open keeps nothing waiting; without a pidfd the pipe's end tells.
void watch_output(pid_t pid, int pipe, const OnOutput& on_output) {
  const Fd ended = open_pidfd(pid);
  bool open = true;
  while (open) {
    pollfd fds[2] = {{pipe, POLLIN, 0}, {ended.get(), POLLIN, 0}};
    if (::poll(fds, ended.valid() ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      open = pass_on_output(pipe, on_output) > 0;
    }
    if (ended.valid() && (fds[1].revents & POLLIN) != 0) break;
  }
  int held = 0;
  if (!open || ::ioctl(pipe, FIONREAD, &held) != 0) return;
  for (auto left = static_cast<std::size_t>(held); left > 0;) {
    const std::size_t got = pass_on_output(pipe, on_output, left);
    if (got == 0) return;
    left -= got;
  }
}

// Waits until the child has ended, leaving it unreaped.
void wait_for_end(pid_t pid) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0) {
    if (errno != EINTR) break;
  }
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
                         std::function<void()> on_end, OnOutput on_output) {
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
  // The child's output, read on this side, and its input.
  Fd output_read;
  Fd output_write;
  Fd input;
  if (on_output) {
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) return false;
    output_read = Fd(output[0]);
    output_write = Fd(output[1]);
    input = Fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  }
  hold_.prepare();
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    become_program(program.get(), folder, input.get(), output_write.get(), argv.data(),
                   report_write.get(), go_read.get());
  }
  // Set on both sides, so that the group exists whichever runs first.
  ::setpgid(pid, pid);
  hold_.take(pid);
  [[maybe_unused]] const ssize_t told = ::write(go_write.get(), "g", 1);
  go_write = Fd();
  report_write = Fd();
  output_write = Fd();
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report_read.get(), &error, sizeof error)) < 0 && errno == EINTR) {
  }
  pid_ = pid;
  if (got > 0) {
    finish();
    return false;
  }
  if (on_end || on_output) {
    // The watcher only learns that the child ended and leaves it unreaped, so its process id
    // stays taken until finish() reaps it: kill() can never hit another process.
    watcher_ = std::thread([pid, pipe = std::move(output_read), report = std::move(on_end),
                            output = std::move(on_output)] {
      if (output) watch_output(pid, pipe.get(), output);
      wait_for_end(pid);
      if (report) report();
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
