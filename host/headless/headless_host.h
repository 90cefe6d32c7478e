#pragma once
// The machine of the runner and the tests: a virtual clock that moves only through waits,
// keys from a script handed over one at a time when the program asks for a key, the speaker
// recorded as samples, and every event as a trace line.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/recorded_speaker.h"
#include "host/headless/scripted_clock.h"
#include "host/parts/modular_host.h"
#include "host/speaker/wav_writer.h"

namespace host {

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

// The parts of the runner's machine.
struct HeadlessParts {
  explicit HeadlessParts(HeadlessOptions options);
  ModularHost<FileStorage>::Parts parts();

  Attachment input;
  FileStorage storage;
  Console console;
  TraceOutlet trace;
  UnseenDisplay display;
  ScriptedClock clock;
  RecordedSpeaker speaker;
  ChildPrograms programs;
};

class HeadlessHost final : public ModularHost<FileStorage> {
 public:
  using Options = HeadlessOptions;

  explicit HeadlessHost(Options options);

  void queue_keys(const std::vector<ScriptedKey>& keys) { parts_->clock.queue_keys(keys); }
  // Keys typed at their moments; those of one moment in the order given.
  void queue_timed_keys(const std::vector<TimedKey>& keys) { parts_->clock.queue_timed_keys(keys); }
  // Delivers a keystroke at once, as if typed while the program is busy.
  void press_now(KeyStroke key) { parts_->input.key(key); }

  // Renders the speaker up to the current time; call once the run has stopped.
  void finish_audio() { parts_->speaker.finish(); }

  // The lines of a kept trace.
  const std::vector<std::string>& trace_lines() const { return parts_->trace.lines(); }
  const std::vector<std::int16_t>& audio() const { return parts_->speaker.samples(); }
  const std::string& console_text() const { return parts_->console.text(); }
  std::size_t keys_left() const { return parts_->clock.keys_left(); }
  const Framebuffer* frame() const { return parts_->input.frame(); }

 private:
  explicit HeadlessHost(std::unique_ptr<HeadlessParts> parts);

  std::unique_ptr<HeadlessParts> parts_;
};

}  // namespace host
