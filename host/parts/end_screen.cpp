/*
 * Builds the closing picture from the last frame or, without graphics mode, from a fresh text
 * screen.
 */
#include "host/parts/end_screen.h"

#include "host/teletype.h"

namespace host {

Framebuffer picture_after_end(const Framebuffer& last, const Console& console) {
  if (last.graphics_mode) {
    Framebuffer shown = last;
    if (!console.graphics_text().empty()) {
      Teletype from_the_top;
      write_teletype(shown, from_the_top, console.graphics_text());
    }
    return shown;
  }
  Framebuffer text_screen;
  text_screen.palette = kAdapterPalette;
  text_screen.version = 1;
  // The text starts at row (480 - 25 * 16) / 2 = 40.
  Teletype text_mode{.top = kTextScreenTop, .lines = kTextScreenRows};
  write_teletype(text_screen, text_mode, console.text_mode_text());
  return text_screen;
}

}  // namespace host
