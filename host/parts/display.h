#pragma once
// The display part: whether there is a display, showing the picture on it, the mouse pointer
// over it, and what it says once the program has ended. The waits decide when to show.

#include <cstdint>

#include "host/framebuffer.h"

namespace host {

class Display {
 public:
  virtual ~Display() = default;

  // Whether a display that can show the 640 x 480 16-colour picture is there; the first call
  // may open it.
  virtual bool detect() = 0;
  // Shows the frame; whole when the display lost what it showed (uncovered, resized), so that
  // all of it is sent. Returns false when there is nothing yet to show it on.
  virtual bool show(const Framebuffer& frame, bool whole) = 0;
  // Milliseconds from one present to the next: at most one a display refresh; 0 for no limit.
  virtual std::uint64_t refresh_ms() const { return 0; }
  // The program has ended; the picture it left is shown next. A display that keeps it until a
  // key says so; one that shows it for as long as its page is open returns false.
  virtual bool ended(int /*exit_code*/) { return true; }

  void show_pointer(bool visible) {
    pointer_visible_ = visible;
    pointer_changed(visible);
  }
  bool pointer_visible() const { return pointer_visible_; }

 protected:
  virtual void pointer_changed(bool /*visible*/) {}

 private:
  bool pointer_visible_ = false;
};

// A display that nobody sees (the runner's): present or not as told, and nothing is drawn.
class UnseenDisplay final : public Display {
 public:
  explicit UnseenDisplay(bool present) : present_(present) {}
  bool detect() override { return present_; }
  bool show(const Framebuffer& /*frame*/, bool /*whole*/) override { return true; }

 private:
  bool present_;
};

}  // namespace host
