#pragma once
// The end of the program. halt_program throws ProgramHalt, which only the program's main
// catches, so every way out passes through one place and tests can run the program in-process.
// Built with PLAMEN_HALT_IN_PLACE (without exception catching) it ends the run where it stands
// instead: the host's program_ended shows the end, and nothing returns.

namespace screen {

struct ProgramHalt {
  int exit_code;
};

[[noreturn]] void halt_program(int exit_code);

}  // namespace screen
