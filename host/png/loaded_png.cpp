/*
 * Loads libpng at run time and fills a table of its functions, all or nothing: a wrong version or
 * a missing name closes the library and gives null.
 */
#include <dlfcn.h>

#include "host/library_calls.h"
#include "host/png/png_calls.h"

namespace host {

namespace {

const PngCalls* load() {
  void* library = dlopen(kPngLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  // The same major and minor version as the headers: the structures and calls above are
  // those of this version.
  using Version = decltype(&png_access_version_number);
  // Dividing by 100 drops the release number: 10643 and 10637 both give 106 and match, while 10700
  // gives 107 and is refused.
  Version version = nullptr;
  if (!find_call(library, "png_access_version_number", version) ||
      version() / 100 != PNG_LIBPNG_VER / 100) {
    dlclose(library);
    return nullptr;
  }
  static PngCalls calls{};
  const bool complete =
      find_call(library, "png_create_write_struct", calls.create_write_struct) &&
      find_call(library, "png_create_info_struct", calls.create_info_struct) &&
      find_call(library, "png_set_longjmp_fn", calls.set_longjmp_fn) &&
      find_call(library, "png_destroy_write_struct", calls.destroy_write_struct) &&
      find_call(library, "png_init_io", calls.init_io) &&
      find_call(library, "png_set_IHDR", calls.set_IHDR) &&
      find_call(library, "png_set_PLTE", calls.set_PLTE) &&
      find_call(library, "png_write_info", calls.write_info) &&
      find_call(library, "png_write_row", calls.write_row) &&
      find_call(library, "png_write_end", calls.write_end);
  if (!complete) {
    dlclose(library);
    return nullptr;
  }
  // The library stays open from here on, since the table points into it.
  return &calls;
}

}  // namespace

const PngCalls* loaded_png() {
  // Runs load() once and keeps its result, so a failed load is not tried again.
  static const PngCalls* const calls = load();
  return calls;
}

}  // namespace host
