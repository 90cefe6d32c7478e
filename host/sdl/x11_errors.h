#pragma once
// SDL wakes its own event wait by sending an event to the program's window over a second
// connection to the X server. When a key or a close request ends the program, the window is
// destroyed at once, and a busy server may carry out the destruction before that wakeup: the
// send then fails with BadWindow, an error Xlib's default handler answers by printing it and
// ending the process with exit code 1 in place of the program's own. An event sent to a window
// that is gone reaches nobody, so that one error is let pass; every other error goes on to the
// handler that was in place.

namespace host::sdl {

// Installs the handler, before SDL's video starts (which keeps it as the one it passes errors
// on to); does nothing where the X library is not installed.
void tolerate_sends_to_destroyed_windows();

}  // namespace host::sdl
