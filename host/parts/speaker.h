#pragma once
// The speaker part of a host: a square wave of a PIT divisor, or silence for 0. A host without
// a sound output takes the silent one, and its timing is the same.

#include <cstdint>

namespace host {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void set_divisor(std::uint16_t divisor) = 0;
  // Called before a wait of wait_ahead_ms of real time: a speaker that holds something it does
  // not use (a sound device long silent) may end it there, where the wait absorbs the time that
  // takes. Returns whether it ended something (the wait then measures anew); due_in_ms tells
  // when it will have something to end, -1 for never.
  virtual bool release_idle(std::uint64_t /*wait_ahead_ms*/, int& due_in_ms) {
    due_in_ms = -1;
    return false;
  }
};

class SilentSpeaker final : public Speaker {
 public:
  void set_divisor(std::uint16_t /*divisor*/) override {}
};

}  // namespace host
