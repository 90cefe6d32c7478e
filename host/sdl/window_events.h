#pragma once
// The window's event queue as the event source: keys of any layout as the BIOS buffer expects
// them, the window's close as the program's end, and the keys that belong to the window
// itself (PrintScreen, Shift+PrintScreen, Alt+Enter, the fast-forward key).

#include <cstdint>

#include "host/files/file_storage.h"
#include "host/parts/attachment.h"
#include "host/parts/event_source.h"
#include "host/parts/frame_watch.h"
#include "host/parts/program_clock.h"
#include "host/sdl/window_display.h"

union SDL_Event;

namespace host::sdl {

class WindowEvents final : public EventSource {
 public:
  struct Parts {
    Attachment& input;
    WindowDisplay& display;
    ProgramClock& clock;
    FrameWatch& presented;
    const FileStorage& folder;  // where screenshots go
  };
  explicit WindowEvents(Parts parts) : p_(parts) {}

  void wait_for_events(int timeout_ms) override;

 private:
  void handle(const SDL_Event& event);
  void handle_key_down(const SDL_Event& event);
  void handle_key_up(const SDL_Event& event);
  void save_screenshot();
  // Shift+PrintScreen: the screen's text, as lines of UTF-8, onto the clipboard.
  void copy_text();
  void toggle_fullscreen();

  Parts p_;
  std::uint16_t modifiers_ = 0;  // of the latest key event, for the text that follows it
};

}  // namespace host::sdl
