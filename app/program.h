#pragma once
// The program from start to end, on whichever machine it is given.

#include "host/host.h"

namespace app {

// Runs the program and returns its exit code.
int run_plamen(host::Host& machine_host);

// Start-up step: reads sound_flag from the settings file; any failure ends the program.
void read_settings();

}  // namespace app
