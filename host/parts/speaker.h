#pragma once
// The speaker part of a host: a square wave of a PIT divisor, or silence for 0. A host without
// a sound output takes the silent one, and its timing is the same.

#include <cstdint>

namespace host {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void set_divisor(std::uint16_t divisor) = 0;
};

class SilentSpeaker final : public Speaker {
 public:
  void set_divisor(std::uint16_t /*divisor*/) override {}
};

}  // namespace host
