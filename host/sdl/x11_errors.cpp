#include "host/sdl/x11_errors.h"

#include <dlfcn.h>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#define PLAMEN_HAS_XLIB 1
#endif

namespace host::sdl {

#ifdef PLAMEN_HAS_XLIB

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previous_handler = nullptr;

int on_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler(display, error);
}

}  // namespace

void tolerate_sends_to_destroyed_windows() {
  // SDL then loads this instance of the library, and the handler stays in place for the rest
  // of the process: SDL's own handler passes errors on to the one before it and puts that one
  // back when its video ends, before it closes its connections, whose last errors come then.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (xlib == nullptr) return;
  const auto set_handler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  if (set_handler == nullptr) return;
  // A second start of the video finds the handler still in place and keeps the one before.
  const ErrorHandler before = set_handler(&on_error);
  if (before != &on_error) previous_handler = before;
}

#else

void tolerate_sends_to_destroyed_windows() {}

#endif

}  // namespace host::sdl
