#pragma once
// The real machine: a window showing the 640 x 480 picture at the largest whole scale that
// fits, the keyboard of any layout delivered as the BIOS buffer expects it, the speaker
// through the sound card, and every wait asleep in the window system's event queue. The
// window keeps showing what the program left (the last picture, or the text screen with what
// was written there) and says in its title that the magazine has ended, until the reader
// closes it or presses a key.

#include <functional>
#include <memory>

#include "host/parts/modular_host.h"
#include "host/parts/program_clock.h"
#include "host/parts/wait_loop.h"
#include "host/sdl/presenter.h"
#include "host/sdl/window_display.h"
#include "host/sdl/window_events.h"
#include "host/sdl/window_programs.h"
#include "host/sdl_speaker/sound_card_speaker.h"

namespace host::sdl {

// The lightest way of drawing measured on a desktop without a GPU.
inline constexpr RenderPath kDefaultRenderPath = RenderPath::kWindowSurface;

struct WindowOptions {
  RenderPath render_path = kDefaultRenderPath;
  // Where trace lines go, when anywhere; the program then formats its events.
  TraceOutlet trace;
  // Called after every present, for measurements.
  std::function<void()> on_present;
  // How long a started program may run, in real time, before it is ended with everything it
  // started, as in every host.
  unsigned child_limit_s = kDefaultChildLimitSeconds;
};

// SDL's event queue for as long as the window's parts live; it also turns an interrupt from
// the terminal into a close.
struct SdlSession {
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// The parts of the window's machine, in the order they are made (and the reverse of the
// order they go: the window before the sound device, SDL last).
struct WindowParts {
  explicit WindowParts(WindowOptions options);
  ModularHost<FileStorage>::Parts parts();

  SdlSession session;
  Attachment input;
  FileStorage storage;
  Console console;
  TraceOutlet trace;
  ProgramClock clock;
  FrameWatch presented;
  SoundCardSpeaker speaker;
  WindowDisplay display;
  WindowEvents events;
  WaitLoop waits;
  WindowPrograms programs;
};

class SdlHost final : public ModularHost<FileStorage> {
 public:
  using Options = WindowOptions;

  SdlHost();
  explicit SdlHost(Options options);

  // The window, once a display was found; null before.
  SDL_Window* window() const { return parts_->display.window(); }
  bool has_audio_device() const { return parts_->speaker.has_device(); }
  // Whether the fast-forward key is held.
  bool fast_forward() const { return parts_->clock.held(); }

 private:
  explicit SdlHost(std::unique_ptr<WindowParts> parts);

  std::unique_ptr<WindowParts> parts_;
};

}  // namespace host::sdl
