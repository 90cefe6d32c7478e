#pragma once
// The DOS machine that one run of the program has: the host below, and everything that DOS,
// the BIOS and the adapter kept for the program (the graphics kernel's adapter, the keyboard
// buffer, the mouse driver's registers, the result of the last file operation, the file the
// program has open). A run owns its machine from start to end; the services of the run-time
// reach the machine of the run going on in their thread, so two runs can share a process.

#include <cstdint>
#include <memory>

#include "host/host.h"
#include "screen/dos/keyboard.h"
#include "screen/dos/settings_state.h"
#include "screen/kernel/adapter.h"

namespace screen {

// The register block exchanged with the mouse driver; kept between calls.
struct MouseRegisters {
  std::int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class Machine {
 public:
  explicit Machine(host::Host& run_host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  host::Host& host;
  Adapter adapter;
  Keyboard keyboard;
  MouseRegisters mouse_registers;
  int io_result = 0;  // the DOS error number of the last file operation; 0 when it succeeded
  SettingsFileState settings_file;
};

// A run of the program on a host: a machine in its power-on state, attached to the host and
// reached by the services of this thread for as long as the run lives. A run started while
// another is going on in the same thread interrupts it until it ends.
class MachineRun {
 public:
  explicit MachineRun(host::Host& run_host);
  ~MachineRun();
  MachineRun(const MachineRun&) = delete;
  MachineRun& operator=(const MachineRun&) = delete;

 private:
  std::unique_ptr<Machine> machine_;  // on the heap: the surface alone is 300 KB
  AttachedAdapter attached_adapter_;
  Machine* outer_;
};

namespace detail {
// The machine of the run going on in this thread.
inline thread_local Machine* current_machine = nullptr;
}  // namespace detail

// The machine of the run going on in this thread.
inline Machine& machine() {
  if (detail::current_machine == nullptr) detail::no_run();
  return *detail::current_machine;
}

}  // namespace screen
