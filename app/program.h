#pragma once
// The program from start to end, on whichever machine it is given.

#include "host/host.h"

namespace app {

// Runs the program in a run of its own on the host and returns its exit code.
int run_plamen(host::Host& host);
// Runs the program in the run going on in this thread and returns its exit code.
int run_plamen_in_current_run();

// Start-up step: reads sound_flag from the settings file; any failure ends the program.
void read_settings();

}  // namespace app
