#pragma once
// The real machine: a window showing the 640 x 480 picture at the largest whole scale that
// fits, the keyboard of any layout delivered as the BIOS buffer expects it, the speaker
// through the sound card, and every wait asleep in the window system's event queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/parts/frame_watch.h"
#include "host/parts/modular_host.h"
#include "host/parts/program_clock.h"
#include "host/sdl/presenter.h"
#include "host/sdl_speaker/sdl_speaker.h"

struct SDL_Window;
union SDL_Event;

namespace host::sdl {

// The lightest way of drawing measured on a desktop without a GPU.
inline constexpr RenderPath kDefaultRenderPath = RenderPath::kWindowSurface;

class SdlHost final : public ModularHost<FileStorage> {
 public:
  struct Options {
    RenderPath render_path = kDefaultRenderPath;
    // Where trace lines go, when anywhere; the program then formats its events.
    TraceOutlet trace;
    // Called after every present, for measurements.
    std::function<void()> on_present;
    // How long a started program may run, in real time, before it is ended with everything it
    // started, as in every host.
    unsigned child_limit_s = kDefaultChildLimitSeconds;
  };

  SdlHost();
  explicit SdlHost(Options options);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  bool display_present() override;
  void set_speaker(std::uint16_t divisor) override;
  std::uint64_t now_ms() override;
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  int run_program(const std::string& host_path, const std::vector<std::string>& args) override;
  void show_pointer(bool visible) override;

  // The window keeps showing what the program left (the last picture, or the text screen with
  // what was written there) and says in its title that the magazine has ended, until the
  // reader closes it or presses a key. Returns at once when the window was closed already.
  void program_ended(int exit_code) override;

  // The window, once a display was found; null before.
  SDL_Window* window() const { return window_; }
  bool has_audio_device() const { return sound_ && sound_->has_device(); }
  // Whether the fast-forward key is held.
  bool fast_forward() const { return clock_.held(); }

 private:
  bool open_window();
  void finish_window();
  // What the window shows: the program's picture, or the picture after its end.
  const Framebuffer* picture() const { return ended_ ? &end_picture_ : attachment_.frame(); }
  // Milliseconds of real time; now_ms() is the program's, which runs fast while the
  // fast-forward key is held. Presents and the audio device keep real time.
  static std::uint64_t real_ms();
  // Shows the frame when it or the window changed and the last present is a refresh ago.
  void present_if_due();
  // How long a wait may sleep before a deferred present is due; -1 for none.
  int present_delay_ms();
  // Ends what the speaker holds without using it, when the wait ahead absorbs the time that
  // takes: an audio driver without a device, or a device silent for a second. Returns whether
  // it ended something; due_in_ms tells when a silent device will be due, -1 for never.
  bool release_idle_audio(std::uint64_t wait_ahead_ms, int& due_in_ms);
  // Sleeps for events up to timeout_ms (-1: none), or until idle audio is due to be ended.
  void wait_with_audio_due(int timeout_ms, int due_in_ms);
  template <typename Ahead>
  void pump_while(Ahead real_ms_ahead);
  // Sleeps until an event arrives or timeout_ms passes (-1: no limit), then handles every
  // event waiting.
  void wait_for_events(int timeout_ms);
  void handle(const SDL_Event& event);
  void handle_key_down(const SDL_Event& event);
  void handle_key_up(const SDL_Event& event);
  void close_window();
  void save_screenshot();
  // Shift+PrintScreen: the screen's text, as lines of UTF-8, onto the clipboard.
  void copy_text();
  void toggle_fullscreen();

  Options options_;
  ProgramClock clock_{real_ms};
  Framebuffer end_picture_;  // what the window shows once the program has ended
  bool ended_ = false;
  bool end_dismissed_ = false;
  std::unique_ptr<SdlSpeaker> sound_;
  std::unique_ptr<Presenter> presenter_;
  SDL_Window* window_ = nullptr;
  bool video_tried_ = false;
  bool audio_tried_ = false;
  std::uint64_t silent_since_ms_ = 0;
  bool video_ = false;
  bool pointer_visible_ = false;
  std::uint32_t child_ended_event_ = 0;  // SDL event type of the watcher's report

  FrameWatch presented_;
  bool window_finished_ = false;  // what waits for the first picture is done
  std::uint64_t next_present_ms_ = 0;
  std::uint64_t refresh_ms_ = 16;

  std::uint16_t modifiers_ = 0;  // of the latest key event, for the text that follows it
  bool child_ended_ = false;
  int child_serial_ = 0;
  bool closed_ = false;
};

}  // namespace host::sdl
