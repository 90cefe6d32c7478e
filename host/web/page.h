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

// Shows the rectangles of the 640 x 480 RGBA pixels in the canvas: count of them, each as
// x, y, width, height.
void present(const std::uint32_t* rgba, const int* rects, int count);
// Puts the screen's text, UTF-8 lines each ended by a line break, into the page's live region.
void show_text(std::string_view lines);
// The speaker: a square wave of that frequency, or silence for 0.
void set_tone(double hz);
void show_pointer(bool visible);
void write_console(std::string_view text);

// Whether the page was opened with ?trace, and a line of the trace for it.
bool tracing_asked();
void trace(std::string_view line);

// The settings file as the page keeps it between visits, if it keeps one.
std::optional<std::string> stored_settings();
// Keeps the settings file for later visits; false when the browser refused to keep it (its
// storage full or switched off), which leaves the kept copy as it was.
bool store_settings(std::string_view bytes);

// The keys of the address's #keys=, when it names any: a link to a screen.
std::optional<std::string> link_keys();

// The program has ended with that exit code: the page says so and offers to start again;
// settings_fault tells that it ended while it read the settings file that the page kept, which
// the page then offers to leave out.
void ended(int exit_code, bool settings_fault);

// What the page tells of a key press besides its code and key strings (page_glue.js sets them).
namespace key_flag {
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
inline constexpr int kAltGraph = 8;
inline constexpr int kNumLock = 16;
inline constexpr int kRepeat = 32;
inline constexpr int kReleased = 64;  // a keyup event
}  // namespace key_flag

// What the page is to do with a key press (page_glue.js reads them).
namespace key_answer {
inline constexpr int kPreventDefault = 1;  // the key is the program's, not the browser's
inline constexpr int kWake = 2;            // input reached the program: end its wait
inline constexpr int kToggleFullscreen = 4;
inline constexpr int kRetime = 8;  // the clock's rate changed: end the wait to measure it anew
}  // namespace key_answer

// Receives the page's key presses and releases (key_flag bits) and returns key_answer bits.
using KeyHandler = int (*)(std::string_view code, std::string_view key, int flags);
void set_key_handler(KeyHandler handler);
// Receives a touch or click on the picture, in picture pixels; returns key_answer bits.
void set_tap_handler(int (*handler)(int x, int y));
// Called when the page loses the keyboard (its keyup events go elsewhere then).
void set_focus_lost_handler(void (*handler)());
// Gives the keys of a link to the screen on show, for the page's link button.
void set_link_handler(std::string (*handler)());

}  // namespace host::web::page
