// Writes the adapter driver file EGAVGA.BGI to the path given.

#include <cstdio>
#include <fstream>

#include "screen/kernel/driver_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-driver OUTPUT\n");
    return 2;
  }
  const auto image = screen::make_driver_image();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make-driver: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
