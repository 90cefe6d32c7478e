#include "screen/toolkit/program_run.h"

namespace screen {

namespace {
// The globals of the run going on in this thread.
thread_local ProgramGlobals* current_globals = nullptr;
}  // namespace

ProgramRun::ProgramRun(host::Host& run_host) : machine_run_(run_host), outer_(current_globals) {
  current_globals = &globals_;
}

ProgramRun::~ProgramRun() {
  current_globals = outer_;
}

ProgramGlobals& globals() {
  if (current_globals == nullptr) detail::no_run();
  return *current_globals;
}

}  // namespace screen
