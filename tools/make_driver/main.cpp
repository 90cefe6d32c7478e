// Writes the adapter driver file EGAVGA.BGI to the path given.

#include <cstdio>
#include <fstream>

#include "host/help_option.h"
#include "screen/kernel/driver_file.h"

// Help counts only as the sole argument and exits with 0. A wrong number of arguments exits with
// 2, a failed write with 1.
int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: make-driver OUTPUT (writes the driver file EGAVGA.BGI)\n";
  if (argc == 2 && host::asks_for_help(argv[1])) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const auto image = screen::make_driver_image();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  // Closing before the test makes errors from the final flush count as well.
  out.close();
  if (!out) {
    std::fprintf(stderr, "make-driver: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
