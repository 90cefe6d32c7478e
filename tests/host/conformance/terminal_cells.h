#pragma once
// What a terminal shows, read back cell by cell: a terminal emulator (libvterm) takes the bytes
// a program wrote to the terminal, as the reader's terminal would.

#include <cstdint>
#include <string_view>

#include "host/framebuffer.h"

struct VTerm;
struct VTermScreen;

namespace test_support {

class TerminalCells {
 public:
  struct Cell {
    char32_t character = 0;  // 0 for a cell never written
    host::Rgb foreground{};
    host::Rgb background{};
  };

  TerminalCells(int rows, int columns);
  ~TerminalCells();
  TerminalCells(const TerminalCells&) = delete;
  TerminalCells& operator=(const TerminalCells&) = delete;

  void feed(std::string_view bytes);
  Cell at(int row, int column) const;

 private:
  VTerm* terminal_;
  VTermScreen* screen_;
};

}  // namespace test_support
