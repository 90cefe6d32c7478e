#pragma once
// The program from start to end, on whichever machine it is given.

#include "host/host.h"

namespace app {

// Runs the program on a machine of its own on the host and returns its exit code.
int run_plamen(host::Host& machine_host);
// Runs the program on the machine of the run going on and returns its exit code.
int run_plamen_on_machine();

// Start-up step: reads sound_flag from the settings file; any failure ends the program.
void read_settings();

}  // namespace app
