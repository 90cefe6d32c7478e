#pragma once
// The options every program of the build answers with its usage text and exit code 0.

#include <cstdio>
#include <optional>
#include <string_view>

namespace host {

inline constexpr int kUsageError = 64;

constexpr bool asks_for_help(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// The command line of a program that takes no arguments: --help or -h prints the usage and
// gives 0, anything else is named with the usage on standard error and gives 64; without
// arguments, nothing, and the program goes on.
inline std::optional<int> answer_bare_command_line(int argc, char** argv, const char* name,
                                                   const char* usage) {
  if (argc < 2) return std::nullopt;
  if (asks_for_help(argv[1])) {
    std::fputs(usage, stdout);
    return 0;
  }
  std::fprintf(stderr, "%s: unknown option %s\n%s", name, argv[1], usage);
  return kUsageError;
}

}  // namespace host
