/*
 * Files each text under the adapter's mode as well as in the full record, then echoes it.
 */
#include "host/parts/console.h"

#include <cstdio>

namespace host {

Console::Console(bool echo) {
  // echo_ stays empty, so write skips it.
  if (!echo) return;
  echo_ = [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  };
}

void Console::write(std::string_view text, bool graphics_mode) {
  text_ += text;
  (graphics_mode ? graphics_ : text_mode_) += text;
  if (echo_) echo_(text);
}

}  // namespace host
