#pragma once
// The display adapter of one run of the program, as the graphics kernel drives it: the host
// that shows its surface, the kernel's state, and the way the run-time ends the program when
// it draws before graphics mode. The run-time above makes one for every run and attaches it
// to the run's thread; the kernel reaches it through adapter(), so two runs can share a
// process.

#include <exception>

#include "host/host.h"
#include "screen/kernel/graphics_state.h"

namespace screen {

// Ends the program with an exit code and never returns: the run-time's halt.
using ProgramEnd = void (*)(int exit_code);

struct Adapter {
  Adapter(host::Host& run_host, ProgramEnd run_end)
      : host(run_host), traces(run_host.tracing()), end(run_end) {}
  Adapter(const Adapter&) = delete;
  Adapter& operator=(const Adapter&) = delete;

  [[noreturn]] void end_program(int exit_code) const {
    end(exit_code);
    std::terminate();  // the run-time's halt does not come back
  }

  host::Host& host;
  // Whether the host keeps a trace, asked once: it is asked again before every drawing call.
  const bool traces;
  const ProgramEnd end;
  GraphicsState graphics;
};

// Attaches an adapter to the calling thread for as long as it lives. One attached while
// another is attached in the same thread hides it until it ends.
class AttachedAdapter {
 public:
  explicit AttachedAdapter(Adapter& adapter);
  ~AttachedAdapter();
  AttachedAdapter(const AttachedAdapter&) = delete;
  AttachedAdapter& operator=(const AttachedAdapter&) = delete;

 private:
  Adapter* outer_;
};

namespace detail {
// The adapter of the run going on in this thread.
inline thread_local Adapter* current_adapter = nullptr;
// A call outside any run of the program: a fault of the caller.
[[noreturn]] void no_run();
}  // namespace detail

// The adapter of the run going on in this thread.
inline Adapter& adapter() {
  if (detail::current_adapter == nullptr) detail::no_run();
  return *detail::current_adapter;
}

}  // namespace screen
