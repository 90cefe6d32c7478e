#pragma once
// A run of the program on a host: its DOS machine and its globals, both in their power-on
// state, reached by the calls of this thread for as long as the run lives, so two runs can
// share a process. A run started while another is going on in the same thread interrupts it
// until it ends.

#include "host/host.h"
#include "screen/dos/machine.h"
#include "screen/toolkit/globals.h"

namespace screen {

class ProgramRun {
 public:
  explicit ProgramRun(host::Host& run_host);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

 private:
  MachineRun machine_run_;
  ProgramGlobals globals_;
  ProgramGlobals* outer_;
};

}  // namespace screen
