#pragma once
// The runner's clock part: virtual time that starts at 0 and moves only through waits, and the
// keys of a script, each handed over when the program asks for a key and the buffer is empty,
// or typed at a moment of virtual time. A run stops when the program waits for a key and none
// is left, or at the time limit.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "host/parts/attachment.h"
#include "host/parts/waits.h"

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

class ScriptedClock final : public Waits {
 public:
  ScriptedClock(Attachment& input, std::optional<std::uint64_t> until_ms)
      : input_(input), until_ms_(until_ms) {}

  std::uint64_t now_ms() override { return clock_ms_; }
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  // Nobody looks at the runner's display: the run is over.
  void program_ended(int /*exit_code*/) override {}

  void queue_keys(const std::vector<ScriptedKey>& keys);
  // Keys typed at their moments; those of one moment in the order given.
  void queue_timed_keys(const std::vector<TimedKey>& keys);
  std::size_t keys_left() const { return script_.size() + timed_.size(); }

 private:
  void press(const ScriptedKey& key);
  // Types the timed keys due by the current time; returns whether there were any.
  bool type_due_keys();
  // Moves the clock on to ms, or stops the run where the time limit comes first.
  void advance_to(std::uint64_t ms);

  Attachment& input_;
  std::optional<std::uint64_t> until_ms_;
  std::deque<ScriptedKey> script_;
  std::deque<TimedKey> timed_;
  std::uint64_t clock_ms_ = 0;
};

}  // namespace host
