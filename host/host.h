#pragma once
// The one interface between the program and the machine it runs on. Everything DOS, the BIOS
// and the adapter did is built above this in screen/; a host only shows the picture, delivers
// raw keys, drives the speaker, keeps time, sleeps and starts programs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/framebuffer.h"
#include "host/storage.h"

namespace host {

// A keystroke as the BIOS keyboard buffer holds it: the character code, 0 for an extended key,
// and the scan code that an extended key delivers as its second byte.
struct KeyStroke {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  friend constexpr bool operator==(KeyStroke, KeyStroke) = default;
};

// Receives what the user does; implemented by the program's console layer.
class InputSink {
 public:
  virtual void key_pressed(KeyStroke key) = 0;
  virtual void break_pressed() = 0;
  // The window was closed: the host's current wait returns at once and the program ends.
  virtual void window_closed() = 0;

 protected:
  ~InputSink() = default;
};

// A choice on one of the program's screens that a touch or click of the picture takes: its area,
// where its text is drawn (as CP852 bytes), and the key it types (0: none), as many times as it
// takes (a list whose highlight moves one item a key). It counts only while the screen shows that
// text there, so a touch never types a key of a screen that is not shown.
struct TouchChoice {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int text_x = 0;
  int text_y = 0;
  std::string shown;
  std::uint8_t key = 0;
  std::uint8_t presses = 1;
};

class Host {
 public:
  virtual ~Host() = default;

  // Called once before anything else: the picture to show and where input goes.
  virtual void attach(const Framebuffer& frame, InputSink& input) = 0;

  // Whether a display that can show the 640 x 480 16-colour picture is present.
  virtual bool display_present() = 0;

  // The speaker: a square wave of the PIT divisor given, or silence for 0.
  virtual void set_speaker(std::uint16_t divisor) = 0;

  // Milliseconds on a monotonic clock.
  virtual std::uint64_t now_ms() = 0;
  // Shows what was drawn, then sleeps until the deadline while input keeps arriving. Returns
  // early only when the window was closed.
  virtual void sleep_until(std::uint64_t deadline_ms) = 0;
  // Shows what was drawn, then sleeps until at least one input event has been delivered.
  virtual void wait_for_input() = 0;

  // The files of the program's folder.
  virtual Storage& storage() = 0;

  // Starts the program file at host_path with the arguments given, in the storage's folder,
  // and waits for it to end. A relative host_path lies below the storage's folder and is
  // reached without following a link but for its drive folder. Returns its exit status, or -1
  // when it could not be started.
  virtual int run_program(const std::string& host_path, const std::vector<std::string>& args) = 0;

  virtual void show_pointer(bool visible) = 0;

  // The choices of every screen of the program, handed over once before it starts; a host whose
  // reader can touch or click the picture types their keys.
  virtual void offer_touch_choices(std::vector<TouchChoice> choices) = 0;

  // The text screen: the run-time error report is written here.
  virtual void write_console(std::string_view text) = 0;

  // The program has ended with the exit code given; its picture is still there during the
  // call. A host with a display keeps showing what the program left on it, for as long as the
  // host decides (the window until the reader closes it or presses a key); the headless host
  // has nothing to show.
  virtual void program_ended(int /*exit_code*/) {}

  // Event lines for the runner's trace; hosts that keep none say so, so nothing is formatted.
  // Asked once when the program's machine starts: the answer holds for the whole run.
  virtual bool tracing() const { return false; }
  virtual void trace(std::string_view /*event*/) {}
};

}  // namespace host
