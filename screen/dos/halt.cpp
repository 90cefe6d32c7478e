#include "screen/dos/halt.h"

#include <string>

#include "screen/kernel/trace.h"

namespace screen {

void halt_program(int exit_code) {
  if (tracing()) trace("halt " + std::to_string(exit_code));
  throw ProgramHalt{exit_code};
}

}  // namespace screen
