#pragma once
// The options every program of the build answers with its usage text and exit code 0.

#include <string_view>

namespace host {

constexpr bool asks_for_help(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

}  // namespace host
