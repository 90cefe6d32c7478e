/*
 * Starts a program with posix_spawn in a given folder, waits for it to end and returns its exit
 * code and output. The output goes through two temporary files, which are read after the wait and
 * then removed. The strace words are only built here; a caller passes them on as leading arguments
 * when strace is the program to run.
 */
#include "tests/cdcontents/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/file_bytes.h"

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

std::vector<std::string> strace_words(const fs::path& log, const std::vector<std::string>& faults) {
  // With -o strace's own lines go to the log and do not mix with the standard error that
  // run_child_in collects.
  std::vector<std::string> words = {"-f",         "-qq", "-o",
                                    log.string(), "-e",  "trace=linkat,renameat,renameat2,fchmod"};
  for (const std::string& f : faults) {
    words.push_back("-e");
    words.push_back("inject=" + f);
  }
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  words.push_back("-E");
  // Options already set are kept: "a=1" becomes "a=1:detect_leaks=0", while an unset or empty
  // variable gets no leading colon.
  words.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                  (sanitizer != nullptr && *sanitizer != '\0' ? ":" : "") + "detect_leaks=0");
  return words;
}

ChildResult run_child_in(const fs::path& dir, const fs::path& program,
                         const std::vector<std::string>& args, ChildOptions options) {
  // The files lie beside dir, not in it, so that they do not show up among the files the child
  // finds or leaves there.
  const fs::path out_file = dir.parent_path() / (dir.filename().string() + ".out");
  const fs::path err_file = dir.parent_path() / (dir.filename().string() + ".err");
  // Made absolute because the child changes its folder before the program is looked up.
  std::string program_path = fs::absolute(program).string();
  std::vector<std::string> words;
  if (options.unprivileged && ::geteuid() == 0) {
    // setpriv becomes the program started, and the real one moves to the end of its options, so
    // the arguments added next still follow it.
    words = {"--reuid=65534", "--regid=65534", "--clear-groups", program_path};
    program_path = "/usr/bin/setpriv";
  }
  words.insert(words.end(), args.begin(), args.end());
  // argv points into program_path and words, so neither may change from here until the spawn.
  std::vector<char*> argv{const_cast<char*>(program_path.c_str())};
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  int pipe_ends[2] = {-1, -1};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (options.closed_output && ::pipe(pipe_ends) == 0) {
    // Actions run in the order added, so the pipe replaces the file opened as descriptor 1 and out
    // stays empty. The read end is closed before the spawn; a child that inherited it would count
    // as a reader and get no SIGPIPE.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    ::close(pipe_ends[0]);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    // An ignored signal stays ignored across exec, so the default action is restored for the
    // child.
    posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }
  ChildResult result;
  pid_t pid = 0;
  const int started =
      posix_spawn(&pid, program_path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
  if (started == 0) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. A child ended by a signal keeps
    // exit code -1.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  }
  result.out = file_bytes(out_file);
  result.err = file_bytes(err_file);
  std::error_code ec;
  fs::remove(out_file, ec);
  fs::remove(err_file, ec);
  return result;
}

}  // namespace test_support
