/*
 * Feeds program output to a libvterm terminal and reads characters and colours back from its
 * screen layer; the terminal owns that screen, so the destructor frees only the terminal.
 */
#include "tests/host/conformance/terminal_cells.h"

#include <vterm.h>

namespace test_support {

namespace {
host::Rgb rgb_of(VTermScreen* screen, VTermColor colour) {
  // Converts the by-value copy in place, so an indexed colour has RGB fields to read.
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}
}  // namespace

TerminalCells::TerminalCells(int rows, int columns)
    : terminal_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(terminal_)) {
  vterm_set_utf8(terminal_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalCells::~TerminalCells() {
  vterm_free(terminal_);
}

void TerminalCells::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

TerminalCells::Cell TerminalCells::at(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  return {cell.chars[0], rgb_of(screen_, cell.fg), rgb_of(screen_, cell.bg)};
}

}  // namespace test_support
