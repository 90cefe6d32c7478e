#pragma once
// The speaker's calls of SDL's audio, straight from the SDL this host is linked with.

#include "host/sdl_speaker/sdl_audio.h"

namespace host::sdl {

inline const SdlAudio* linked_sdl_audio() {
  static constexpr SdlAudio kCalls{
      &SDL_InitSubSystem,    &SDL_QuitSubSystem,   &SDL_OpenAudioDevice,   &SDL_PauseAudioDevice,
      &SDL_CloseAudioDevice, &SDL_LockAudioDevice, &SDL_UnlockAudioDevice, &SDL_SetHint};
  return &kCalls;
}

}  // namespace host::sdl
