#include "tests/cdcontents/child_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "tests/support/file_bytes.h"

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

ChildResult run_child_in(const fs::path& dir, const fs::path& program,
                         const std::vector<std::string>& args) {
  const fs::path out_file = dir.parent_path() / (dir.filename().string() + ".out");
  const fs::path err_file = dir.parent_path() / (dir.filename().string() + ".err");
  const std::string program_path = fs::absolute(program).string();
  std::vector<char*> argv{const_cast<char*>(program_path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  ChildResult result;
  pid_t pid = 0;
  const int started =
      posix_spawn(&pid, program_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started == 0) {
    int status = 0;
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
