#include "host/sdl_speaker/alsa_messages.h"

#include <dlfcn.h>

namespace host::sdl {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void no_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silence_alsa_messages() {
  static bool done = false;
  if (done) return;
  done = true;
  // The library stays loaded: SDL's own dlopen of the same name then gets this instance, with
  // the handler set.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  const auto set_handler =
      reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(&no_message);
}

}  // namespace host::sdl
