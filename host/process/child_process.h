#pragma once
// Starting another program as a child process, directly (no shell, no search of PATH).

#include <string>
#include <vector>

namespace host {

// Runs the program at path with args, waits for it and returns its exit status, or -1 when
// it could not be started.
int run_child_process(const std::string& path, const std::vector<std::string>& args);

}  // namespace host
