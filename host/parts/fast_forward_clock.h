#pragma once
// Fast-forward, as faithful ports of DOS programs offer it: while the reader holds the host's
// fast-forward key, the program's clock runs kFastForwardRate times faster than real time, so
// every wait, tone and animation passes that much sooner; releasing the key returns to real
// time. The program sees nothing else of it: the same screens, the same keys read.

#include <cstdint>

namespace host {

inline constexpr std::uint64_t kFastForwardRate = 20;

// The program's milliseconds as a function of real ones: equal until the key is first held,
// then kFastForwardRate times faster while it is held, and never going back.
class FastForwardClock {
 public:
  // The program's time at real time real_ms (which never goes back).
  constexpr std::uint64_t now(std::uint64_t real_ms) const {
    return program_at_switch_ + (real_ms - real_at_switch_) * rate();
  }

  // The key was pressed (held) or released at real time real_ms.
  constexpr void hold(bool held, std::uint64_t real_ms) {
    if (held == held_) return;
    program_at_switch_ = now(real_ms);
    real_at_switch_ = real_ms;
    held_ = held;
  }

  constexpr bool held() const { return held_; }

  // Real milliseconds from real_ms until the program's time reaches deadline_ms at the current
  // rate, rounded up; 0 once it has.
  constexpr std::uint64_t real_ms_until(std::uint64_t deadline_ms, std::uint64_t real_ms) const {
    const std::uint64_t program = now(real_ms);
    if (program >= deadline_ms) return 0;
    return (deadline_ms - program + rate() - 1) / rate();
  }

 private:
  constexpr std::uint64_t rate() const { return held_ ? kFastForwardRate : 1; }

  bool held_ = false;
  std::uint64_t real_at_switch_ = 0;
  std::uint64_t program_at_switch_ = 0;
};

}  // namespace host
