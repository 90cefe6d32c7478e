#pragma once
// Runs a program of ours as a child process in a folder and keeps what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ChildResult {
  int exit_code = -1;  // -1 when it did not start or did not exit normally
  std::string out;
  std::string err;
};

struct ChildOptions {
  // Run as the user nobody when the tests run as root, for whom permissions do not hold.
  bool unprivileged = false;
  // Standard output a pipe that no one reads: the first write that reaches it ends the child
  // with SIGPIPE, as a reader's terminal closed under it would.
  bool closed_output = false;
};

ChildResult run_child_in(const std::filesystem::path& dir, const std::filesystem::path& program,
                         const std::vector<std::string>& args, ChildOptions options = {});

// strace, and the words before a program's own that run it under strace with the faults
// (strace's inject=... settings) injected into its link, rename and mode calls, those logged
// into log. The sanitizer's leak check, which cannot work under ptrace, is off in it.
inline constexpr const char* kStrace = "/usr/bin/strace";
std::vector<std::string> strace_words(const std::filesystem::path& log,
                                      const std::vector<std::string>& faults);

// The unpacker as the build put it into the program's folder.
inline const std::filesystem::path kBuiltUnpacker = PLAMEN_RUN_DIR "/C/DEKOMP/Pkunzip.exe";

}  // namespace test_support
