/*
 * Opens SDL 2 at run time and hands out one shared table of its audio calls, or null when the
 * library or one of the calls is missing.
 */
#include <dlfcn.h>

#include "host/library_calls.h"
#include "host/sdl_speaker/sdl_audio.h"

namespace host::sdl {

namespace {

// The name of SDL 2's library as its package installs it, whatever the development files.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

const SdlAudio* load() {
  // The handle is left open because the table's pointers lead into the library.
  void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SdlAudio calls{};
  // The chain stops at the first failed lookup; the part-filled table is then withheld.
  const bool complete = find_call(library, "SDL_InitSubSystem", calls.init_subsystem) &&
                        find_call(library, "SDL_QuitSubSystem", calls.quit_subsystem) &&
                        find_call(library, "SDL_OpenAudioDevice", calls.open_device) &&
                        find_call(library, "SDL_PauseAudioDevice", calls.pause_device) &&
                        find_call(library, "SDL_CloseAudioDevice", calls.close_device) &&
                        find_call(library, "SDL_LockAudioDevice", calls.lock_device) &&
                        find_call(library, "SDL_UnlockAudioDevice", calls.unlock_device) &&
                        find_call(library, "SDL_SetHint", calls.set_hint);
  return complete ? &calls : nullptr;
}

}  // namespace

const SdlAudio* loaded_sdl_audio() {
  // Loading runs on the first call, and a null result is kept too, with no second try.
  static const SdlAudio* const calls = load();
  return calls;
}

}  // namespace host::sdl
