#pragma once
// The real machine: a window showing the 640 x 480 picture at the largest whole scale that
// fits, the keyboard of any layout delivered as the BIOS buffer expects it, the speaker
// through the sound card, and every wait asleep in the window system's event queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/fast_forward_clock.h"
#include "host/files/file_storage.h"
#include "host/host.h"
#include "host/sdl/presenter.h"
#include "host/sdl/sdl_speaker.h"

struct SDL_Window;
union SDL_Event;

namespace host::sdl {

// The lightest way of drawing measured on a desktop without a GPU.
inline constexpr RenderPath kDefaultRenderPath = RenderPath::kWindowSurface;

class SdlHost final : public Host {
 public:
  struct Options {
    RenderPath render_path = kDefaultRenderPath;
    // Receives trace lines ("<ms> <event>") when set; the program then formats its events.
    std::function<void(const std::string&)> trace;
    // Called after every present, for measurements.
    std::function<void()> on_present;
  };

  SdlHost();
  explicit SdlHost(Options options);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  void attach(const Framebuffer& frame, InputSink& input) override;
  bool display_present() override;
  void set_speaker(std::uint16_t divisor) override;
  std::uint64_t now_ms() override;
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  // The program's folder is the current directory, as it was for the DOS program.
  FileStorage& storage() override { return storage_; }
  int run_program(const std::string& host_path, const std::vector<std::string>& args) override;
  void show_pointer(bool visible) override;
  void write_console(std::string_view text) override;
  bool tracing() const override { return static_cast<bool>(options_.trace); }
  void trace(std::string_view event) override;

  // The window, once a display was found; null before.
  SDL_Window* window() const { return window_; }
  bool has_audio_device() const { return speaker_ && speaker_->has_device(); }
  // Whether the fast-forward key is held.
  bool fast_forward() const { return clock_.held(); }

 private:
  bool open_window();
  void finish_window();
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
  void deliver(KeyStroke key);
  void close_window();
  void save_screenshot();
  // Shift+PrintScreen: the screen's text, as lines of UTF-8, onto the clipboard.
  void copy_text();
  void toggle_fullscreen();

  Options options_;
  FileStorage storage_{std::filesystem::path()};
  FastForwardClock clock_;
  const Framebuffer* frame_ = nullptr;
  InputSink* input_ = nullptr;
  std::unique_ptr<SdlSpeaker> speaker_;
  std::unique_ptr<Presenter> presenter_;
  SDL_Window* window_ = nullptr;
  bool video_tried_ = false;
  bool audio_tried_ = false;
  std::uint64_t silent_since_ms_ = 0;
  bool video_ = false;
  bool pointer_visible_ = false;
  std::uint32_t child_ended_event_ = 0;  // SDL event type of the watcher's report

  std::uint64_t presented_version_ = 0;
  bool presented_once_ = false;
  bool exposed_ = false;
  std::uint64_t next_present_ms_ = 0;
  std::uint64_t refresh_ms_ = 16;

  std::uint16_t modifiers_ = 0;  // of the latest key event, for the text that follows it
  bool delivered_ = false;       // input reached the program during the current wait
  bool child_ended_ = false;
  int child_serial_ = 0;
  bool closed_ = false;
};

}  // namespace host::sdl
