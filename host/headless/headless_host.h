#pragma once
// The machine of the runner and the tests: a virtual clock that moves only through waits,
// keys from a script handed over one at a time when the program asks for a key, the speaker
// recorded as samples, and every event as a trace line.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/parts/modular_host.h"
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

// Thrown through the program when the run stops before the program ends.
struct RunStopped {
  enum class Reason { kIdle, kUntil };
  Reason reason;
};

// How a headless run goes: what the runner and the tests ask of the host.
struct HeadlessOptions {
  std::optional<std::uint64_t> until_ms;  // stop at this virtual time
  bool display = true;                    // whether a display is detected
  // Where the trace lines go; kept by the host unless told otherwise.
  TraceOutlet trace = TraceOutlet::kept();
  bool record_audio = false;  // keep the speaker's samples
  bool echo_console = false;  // copy the text screen to standard output
  // When set, the speaker's samples are appended here as they are made instead of kept.
  WavStream* audio_out = nullptr;
  // A started program still running after this many seconds of real time is killed.
  unsigned child_limit_s = kDefaultChildLimitSeconds;
  // The program's folder; the current directory when empty.
  std::filesystem::path folder;
};

class HeadlessHost final : public ModularHost<FileStorage> {
 public:
  using Options = HeadlessOptions;

  explicit HeadlessHost(Options options);

  void queue_keys(const std::vector<ScriptedKey>& keys);
  // Keys typed at their moments; those of one moment in the order given.
  void queue_timed_keys(const std::vector<TimedKey>& keys);
  // Delivers a keystroke at once, as if typed while the program is busy.
  void press_now(KeyStroke key);

  bool display_present() override { return options_.display; }
  void set_speaker(std::uint16_t divisor) override;
  std::uint64_t now_ms() override { return clock_ms_; }
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;

  // Renders the speaker up to the current time; call once the run has stopped.
  void finish_audio();

  // The lines of a kept trace.
  const std::vector<std::string>& trace_lines() const { return trace_.lines(); }
  const std::vector<std::int16_t>& audio() const { return audio_; }
  const std::string& console_text() const { return console_.text(); }
  std::size_t keys_left() const { return script_.size() + timed_.size(); }
  const Framebuffer* frame() const { return attachment_.frame(); }

 private:
  void render_audio_to(std::uint64_t ms);
  void press(const ScriptedKey& key);
  // Types the timed keys due by the current time; returns whether there were any.
  bool type_due_keys();
  // Moves the clock on to ms, or stops the run where the time limit comes first.
  void advance_to(std::uint64_t ms);

  Options options_;
  std::deque<ScriptedKey> script_;
  std::deque<TimedKey> timed_;
  std::uint64_t samples_made_ = 0;
  std::uint64_t clock_ms_ = 0;
  SpeakerSynth synth_;
  std::vector<std::int16_t> audio_;
};

}  // namespace host
