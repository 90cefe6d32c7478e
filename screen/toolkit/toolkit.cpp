/*
 * Builds pages on state kept in the run's globals: graphics mode is entered afresh, the frame is
 * drawn, and body lines then advance a shared y. start_body must come before the first put_line,
 * which otherwise draws wherever body_y was left.
 */
#include "screen/toolkit/toolkit.h"

#include "screen/dos/console.h"
#include "screen/dos/halt.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"

namespace screen {

namespace {
constexpr int kNoGraphicsExitCode = 1;
constexpr std::uint16_t kFrameBeep = 900;
constexpr std::int16_t kFrameLastSideRow = 458;
constexpr std::int16_t kFrameBottomY = 461;
}  // namespace

void reset_screen() {
  ProgramGlobals& g = globals();
  // init_graph takes the driver by reference, so detection is requested again before each call.
  g.graph_driver = kDetect;
  init_graph(g.graph_driver, g.graph_mode, "");
  if (graph_result() != kGrOk) halt_program(kNoGraphicsExitCode);
  g.text_size = 1;
}

void draw_page_frame(Color background, Color color) {
  ProgramGlobals& g = globals();
  g.frame_background = value_of(background);
  g.frame_color = value_of(color);
  // The reset puts back the default colours, so the frame's own are applied after it.
  reset_screen();
  set_bk_color(g.frame_background);
  set_color(g.frame_color);
  out_text_xy(1, 1, kFrameTop);
  // Draws 57 side rows, at y 8 to 456; the next, 464, would pass the limit.
  for (std::int16_t y = 8; y <= kFrameLastSideRow; y = static_cast<std::int16_t>(y + 8)) {
    out_text_xy(1, y, kFrameSide);
  }
  out_text_xy(1, kFrameBottomY, kFrameBottom);
  beep(kFrameBeep);
}

void beep(std::uint16_t f) {
  ProgramGlobals& g = globals();
  if (g.sound_flag != 1) return;
  tone_on(f);
  wait_ms(f);
  tone_off();
}

void set_text_size(std::int16_t n) {
  ProgramGlobals& g = globals();
  set_text_style(0, 0, n);
  g.text_size = n;
}

void show_mouse_pointer() {
  mouse_driver_call(1);
  mouse_driver_call(3);
}

void wait_for_zero_key() {
  ProgramGlobals& g = globals();
  show_mouse_pointer();
  do {
    // Other keys are dropped, and last_key holds '0' on return.
    g.last_key = read_key();
  } while (g.last_key != '0');
}

void start_body(std::int16_t y, Color color) {
  ProgramGlobals& g = globals();
  g.body_y = y;
  set_color(color);
}

void put_line(const ScreenText& text) {
  ProgramGlobals& g = globals();
  out_text_xy(8, g.body_y, text);
  g.body_y = static_cast<std::int16_t>(g.body_y + 8);
}

void put_line_gap(const ScreenText& text) {
  ProgramGlobals& g = globals();
  out_text_xy(8, g.body_y, text);
  // Leaves one empty row: after a line at 40 the next is at 56.
  g.body_y = static_cast<std::int16_t>(g.body_y + 16);
}

}  // namespace screen
