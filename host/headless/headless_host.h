#pragma once
// The machine of the runner and the tests: a virtual clock that moves only through waits,
// keys from a script handed over one at a time when the program asks for a key, the speaker
// recorded as samples, and every event as a trace line.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/files/file_storage.h"
#include "host/host.h"
#include "host/speaker/speaker_synth.h"
#include "host/speaker/wav_writer.h"

namespace host {

// One scripted key press: a keystroke, or Ctrl+Break.
struct ScriptedKey {
  KeyStroke key{};
  bool ctrl_break = false;
  friend bool operator==(const ScriptedKey&, const ScriptedKey&) = default;
};

// A key typed at a moment of virtual time, whatever the program is doing then: it goes into
// the keyboard buffer as the clock reaches that moment, in the middle of a wait or a tone too.
struct TimedKey {
  std::uint64_t at_ms = 0;
  ScriptedKey key;
  friend bool operator==(const TimedKey&, const TimedKey&) = default;
};

// How long a started program may run, in real time, before it is killed.
inline constexpr unsigned kDefaultChildLimitSeconds = 60;

// Thrown through the program when the run stops before the program ends.
struct RunStopped {
  enum class Reason { kIdle, kUntil };
  Reason reason;
};

class HeadlessHost final : public Host {
 public:
  struct Options {
    std::optional<std::uint64_t> until_ms;  // stop at this virtual time
    bool display = true;                    // whether a display is detected
    bool trace = false;                     // keep the trace lines
    bool record_audio = false;              // keep the speaker's samples
    bool echo_console = true;               // copy the text screen to standard output
    // When set, trace events (without time) go here instead of into the kept lines.
    std::function<void(std::string_view)> trace_sink;
    // When set, trace lines are written here as they happen instead of being kept.
    std::ostream* trace_out = nullptr;
    // When set, the speaker's samples are appended here as they are made instead of kept.
    WavStream* audio_out = nullptr;
    // A started program still running after this many seconds of real time is killed.
    unsigned child_limit_s = kDefaultChildLimitSeconds;
    // The program's folder; the current directory when empty.
    std::filesystem::path folder;
  };

  explicit HeadlessHost(Options options);

  void queue_keys(const std::vector<ScriptedKey>& keys);
  // Keys typed at their moments; those of one moment in the order given.
  void queue_timed_keys(const std::vector<TimedKey>& keys);
  // Delivers a keystroke at once, as if typed while the program is busy.
  void press_now(KeyStroke key);

  void attach(const Framebuffer& frame, InputSink& input) override;
  bool display_present() override { return options_.display; }
  void set_speaker(std::uint16_t divisor) override;
  std::uint64_t now_ms() override { return clock_ms_; }
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  FileStorage& storage() override { return storage_; }
  int run_program(const std::string& host_path, const std::vector<std::string>& args) override;
  void show_pointer(bool visible) override { pointer_visible_ = visible; }
  void write_console(std::string_view text) override;
  bool tracing() const override {
    return options_.trace || options_.trace_sink != nullptr || options_.trace_out != nullptr;
  }
  void trace(std::string_view event) override;

  // Renders the speaker up to the current time; call once the run has stopped.
  void finish_audio();

  const std::vector<std::string>& trace_lines() const { return trace_; }
  const std::vector<std::int16_t>& audio() const { return audio_; }
  const std::string& console_text() const { return console_; }
  bool pointer_visible() const { return pointer_visible_; }
  std::size_t keys_left() const { return script_.size() + timed_.size(); }
  const Framebuffer* frame() const { return frame_; }

 private:
  void render_audio_to(std::uint64_t ms);
  void press(const ScriptedKey& key);
  // Types the timed keys due by the current time; returns whether there were any.
  bool type_due_keys();
  // Moves the clock on to ms, or stops the run where the time limit comes first.
  void advance_to(std::uint64_t ms);

  Options options_;
  FileStorage storage_;
  std::deque<ScriptedKey> script_;
  std::deque<TimedKey> timed_;
  std::uint64_t samples_made_ = 0;
  std::uint64_t clock_ms_ = 0;
  const Framebuffer* frame_ = nullptr;
  InputSink* input_ = nullptr;
  SpeakerSynth synth_;
  std::vector<std::int16_t> audio_;
  std::vector<std::string> trace_;
  std::string console_;
  bool pointer_visible_ = false;
};

}  // namespace host
