#pragma once
// The program's clock on a host that runs in real time: the real milliseconds of the host's
// own monotonic source, sped up while the reader holds the fast-forward key.

#include <cstdint>

#include "host/parts/fast_forward_clock.h"

namespace host {

class ProgramClock {
 public:
  using RealSource = std::uint64_t (*)();
  explicit ProgramClock(RealSource real) : real_(real) {}

  std::uint64_t real_ms() const { return real_(); }
  std::uint64_t now_ms() const { return clock_.now(real_()); }
  // Real milliseconds until the program's time reaches deadline_ms at the present rate.
  std::uint64_t real_ms_until(std::uint64_t deadline_ms) const {
    return clock_.real_ms_until(deadline_ms, real_());
  }
  // The fast-forward key went down or up; returns whether that changed the rate.
  bool hold(bool held) {
    if (held == clock_.held()) return false;
    clock_.hold(held, real_());
    return true;
  }
  bool held() const { return clock_.held(); }

 private:
  RealSource real_;
  FastForwardClock clock_;
};

}  // namespace host
