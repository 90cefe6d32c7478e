#pragma once
// The libpng functions the PNG writer calls. The runner and the tools take them from the
// libpng they are linked with (linked_png()); the window loads libpng only when the reader
// first saves a screenshot (loaded_png()), as nothing else of the window needs it.

#include <png.h>

namespace host {

struct PngCalls {
  decltype(&png_create_write_struct) create_write_struct;
  decltype(&png_create_info_struct) create_info_struct;
  decltype(&png_set_longjmp_fn) set_longjmp_fn;
  decltype(&png_destroy_write_struct) destroy_write_struct;
  decltype(&png_init_io) init_io;
  decltype(&png_set_IHDR) set_IHDR;
  decltype(&png_set_PLTE) set_PLTE;
  decltype(&png_write_info) write_info;
  decltype(&png_write_row) write_row;
  decltype(&png_write_end) write_end;
};

// The libpng the program is linked with; whoever calls it links libpng (PNG::PNG).
inline const PngCalls& linked_png() {
  static constexpr PngCalls kCalls{&png_create_write_struct,
                                   &png_create_info_struct,
                                   &png_set_longjmp_fn,
                                   &png_destroy_write_struct,
                                   &png_init_io,
                                   &png_set_IHDR,
                                   &png_set_PLTE,
                                   &png_write_info,
                                   &png_write_row,
                                   &png_write_end};
  return kCalls;
}

// The system's libpng of the version these headers describe, loaded by its library name at the
// first call; null when it is not installed, is another version or lacks one of the calls.
const PngCalls* loaded_png();

// The library loaded_png() looks for, for messages.
inline constexpr const char* kPngLibrary = "libpng16.so.16";

}  // namespace host
