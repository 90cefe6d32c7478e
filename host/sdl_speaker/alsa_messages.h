#pragma once
// SDL reaches the sound card through ALSA, whose library prints its own messages on standard
// error, eight lines of "cannot find card" on a machine without one, although SDL only goes on
// without a device then (the speaker is silent and the timing stays). The program's standard
// error stays free of them.

namespace host::sdl {

// Sends ALSA's messages nowhere, before SDL's audio loads the library; does nothing where the
// library is not installed.
void silence_alsa_messages();

}  // namespace host::sdl
