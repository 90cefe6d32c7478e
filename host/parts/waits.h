#pragma once
// The clock part: the program's time, its waits, and what happens once it has ended. A host
// that presents takes WaitLoop; the runner's clock is virtual.

#include <cstdint>

namespace host {

class Waits {
 public:
  virtual ~Waits() = default;
  virtual std::uint64_t now_ms() = 0;
  // Shows what was drawn, then sleeps until the deadline while input keeps arriving.
  virtual void sleep_until(std::uint64_t deadline_ms) = 0;
  // Shows what was drawn, then sleeps until input reached the program.
  virtual void wait_for_input() = 0;
  // The program has ended; its picture is still attached.
  virtual void program_ended(int exit_code) = 0;
};

}  // namespace host
