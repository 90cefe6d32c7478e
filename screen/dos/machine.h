#pragma once
// The DOS machine that one run of the program has: the host below, and everything that DOS,
// the BIOS and the adapter kept for the program (the graphics kernel's surface and state, the
// keyboard buffer, the result of the last file operation, the file the program has open)
// together with the program's own globals. A run owns its machine from start to end; the
// services of screen/ reach the machine of the run going on in their thread, so two runs can
// share a process.

#include <memory>
#include <string>

#include "host/host.h"
#include "screen/dos/keyboard.h"
#include "screen/dos/settings_state.h"
#include "screen/kernel/graphics_state.h"
#include "screen/toolkit/globals.h"

namespace screen {

class Machine {
 public:
  explicit Machine(host::Host& machine_host) : host(machine_host), traces(machine_host.tracing()) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  host::Host& host;
  // Whether the host keeps a trace, asked once: it is asked again before every drawing call.
  const bool traces;
  ProgramGlobals globals;
  GraphicsState graphics;
  Keyboard keyboard;
  int io_result = 0;  // the DOS error number of the last file operation; 0 when it succeeded
  SettingsFileState settings_file;
};

// A run of the program on a host: a machine in its power-on state, attached to the host and
// reached by the services of this thread for as long as the run lives. A run started while
// another is going on in the same thread interrupts it until it ends.
class MachineRun {
 public:
  explicit MachineRun(host::Host& machine_host);
  ~MachineRun();
  MachineRun(const MachineRun&) = delete;
  MachineRun& operator=(const MachineRun&) = delete;

 private:
  std::unique_ptr<Machine> machine_;  // on the heap: the surface alone is 300 KB
  Machine* outer_;
};

namespace detail {
// The machine of the run going on in this thread.
inline thread_local Machine* current_machine = nullptr;
// A service was called outside any run: a fault of the caller.
[[noreturn]] void no_machine();
}  // namespace detail

// The machine of the run going on in this thread.
inline Machine& machine() {
  if (detail::current_machine == nullptr) detail::no_machine();
  return *detail::current_machine;
}

// A line of the runner's trace, formatted only when the host keeps one.
inline bool tracing() {
  return machine().traces;
}
void trace(const std::string& event);
// A text in double quotes, with " and \ escaped by \ (\" and \\) and control bytes as \xHH, so
// that every text reads back as it was.
std::string quote_for_trace(const std::string& text);

}  // namespace screen
