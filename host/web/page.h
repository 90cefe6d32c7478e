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

// Where the page's events go: its one listener, the host's event source. The page's keydown,
// keyup, touch and blur listeners call it, also while the program sleeps in a wait, so it only
// fills the keyboard buffer and never waits itself.
class Listener {
 public:
  // A key press or release (key_flag bits); returns key_answer bits.
  virtual int key(std::string_view code, std::string_view key, int flags) = 0;
  // A touch or click on the picture, in picture pixels; returns key_answer bits.
  virtual int tap(int x, int y) = 0;
  // The page lost the keyboard (its keyup events go elsewhere then).
  virtual void focus_lost() = 0;
  // The keys of a link to the screen on show, for the page's link button.
  virtual std::string link_keys() = 0;

 protected:
  ~Listener() = default;
};

// The page's events go to listener from now on; null: nowhere.
void listen(Listener* listener);

}  // namespace host::web::page
