#pragma once
// The few calls of SDL's audio that the speaker makes, as a table. A host linked with SDL fills
// it from SDL itself (linked_sdl_audio); the terminal loads SDL only for its first tone
// (loaded_sdl_audio), so that a run without sound never maps the library, nor the sound and
// window-system libraries that come with it.

#include <SDL.h>

namespace host::sdl {

struct SdlAudio {
  decltype(&SDL_InitSubSystem) init_subsystem;
  decltype(&SDL_QuitSubSystem) quit_subsystem;
  decltype(&SDL_OpenAudioDevice) open_device;
  decltype(&SDL_PauseAudioDevice) pause_device;
  decltype(&SDL_CloseAudioDevice) close_device;
  decltype(&SDL_LockAudioDevice) lock_device;
  decltype(&SDL_UnlockAudioDevice) unlock_device;
  decltype(&SDL_SetHint) set_hint;
};

// SDL's shared library, loaded at the first call and kept for the rest of the run (its audio
// thread runs in it); null when it is not installed or lacks a call.
const SdlAudio* loaded_sdl_audio();

}  // namespace host::sdl
