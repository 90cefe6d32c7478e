#include "screen/dos/halt.h"

#include <string>

#include "screen/dos/machine.h"
#include "screen/kernel/trace.h"

namespace screen {

void halt_program(int exit_code) {
  if (tracing()) trace("halt " + std::to_string(exit_code));
#ifdef PLAMEN_HALT_IN_PLACE
  // A build without exception catching (the web page) ends the run where it stands: the host
  // shows the end, and the program then waits for good, its stack left as it is.
  host::Host& host = machine().host;
  host.program_ended(exit_code);
  for (;;) host.wait_for_input();
#else
  throw ProgramHalt{exit_code};
#endif
}

}  // namespace screen
