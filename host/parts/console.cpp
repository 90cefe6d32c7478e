#include "host/parts/console.h"

#include <cstdio>

namespace host {

void Console::write(std::string_view text, bool graphics_mode) {
  text_ += text;
  (graphics_mode ? graphics_ : text_mode_) += text;
  if (!echo_) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace host
