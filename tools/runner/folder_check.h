#pragma once
// What the runner says of the folder it runs the program in: the program itself reports
// nothing when its driver file is missing, and only the run-time error report when its
// settings file is, so the runner names the file and the folder on standard error.

#include <filesystem>
#include <string>

namespace runner {

// Why the folder given with --dir cannot hold a run; empty when it can.
std::string folder_problem(const std::filesystem::path& dir);

// After the program ended with exit_code in dir (empty: the current folder): the file of the
// folder that explains it, as one line without its program name; empty when none does.
std::string explain_exit(const std::filesystem::path& dir, int exit_code);

}  // namespace runner
