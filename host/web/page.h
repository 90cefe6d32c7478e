#pragma once
// The page around the program: its canvas, keyboard, speaker, clock and storage, reached
// through the script of page_glue.js. Only page.cpp knows how the calls cross into the page.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::web::page {

// What the program waits for, shown to whoever watches the page (the browser test).
enum class Waiting { kTime = 1, kKey = 2 };

// Milliseconds since the page was opened.
double now_ms();
// Sleeps, with nothing running, until a key press wakes the program or timeout_ms passes
// (negative: no limit).
void wait(Waiting what, double timeout_ms);

// Shows 640 x 480 RGBA pixels in the canvas.
void present(const std::uint32_t* rgba);
// The speaker: a square wave of that frequency, or silence for 0.
void set_tone(double hz);
void show_pointer(bool visible);
void write_console(std::string_view text);

// Whether the page was opened with ?trace, and a line of the trace for it.
bool tracing_asked();
void trace(std::string_view line);

// The settings file as the page keeps it between visits, if it keeps one.
std::optional<std::string> stored_settings();
void store_settings(std::string_view bytes);

// The program has ended with that exit code: the page says so and offers to start again.
void ended(int exit_code);

// Receives the page's key presses; each returns the page's answer bits of page_glue.js.
using KeyHandler = int (*)(std::string_view code, std::string_view key, int flags);
void set_key_handler(KeyHandler handler);

}  // namespace host::web::page
