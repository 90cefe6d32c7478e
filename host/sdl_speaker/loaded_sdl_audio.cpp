#include <dlfcn.h>

#include "host/sdl_speaker/sdl_audio.h"

namespace host::sdl {

namespace {

// The name of SDL 2's library as its package installs it, whatever the development files.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

template <typename Call>
bool find(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

const SdlAudio* load() {
  void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SdlAudio calls{};
  const bool complete = find(library, "SDL_InitSubSystem", calls.init_subsystem) &&
                        find(library, "SDL_QuitSubSystem", calls.quit_subsystem) &&
                        find(library, "SDL_OpenAudioDevice", calls.open_device) &&
                        find(library, "SDL_PauseAudioDevice", calls.pause_device) &&
                        find(library, "SDL_CloseAudioDevice", calls.close_device) &&
                        find(library, "SDL_LockAudioDevice", calls.lock_device) &&
                        find(library, "SDL_UnlockAudioDevice", calls.unlock_device) &&
                        find(library, "SDL_SetHint", calls.set_hint);
  return complete ? &calls : nullptr;
}

}  // namespace

const SdlAudio* loaded_sdl_audio() {
  static const SdlAudio* const calls = load();
  return calls;
}

}  // namespace host::sdl
