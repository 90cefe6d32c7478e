// The uninstaller that make uninstall runs: plamen-uninstall ROOT, where ROOT is the prefix
// (with DESTDIR before it) that make install put the magazine into.

#include <iostream>
#include <string_view>

#include "host/help_option.h"
#include "tools/uninstaller/uninstall.h"

namespace {

constexpr std::string_view kUsage =
    "usage: plamen-uninstall ROOT\n"
    "  removes what make install put into ROOT (DESTDIR and PREFIX joined), from the manifest\n"
    "  it left there, never through a link\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && host::asks_for_help(argv[1])) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    std::cerr << kUsage;
    return 64;
  }
  return uninstaller::uninstall_prefix(argv[1], std::cout, std::cerr);
}
