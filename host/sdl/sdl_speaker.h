#pragma once
// The PC speaker through the sound card: SDL's audio thread pulls the synthesizer at 48 kHz in
// short buffers, so a tone starts within one buffer of being switched on. Without a sound
// device the speaker is silent and nothing else changes.

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>

#include "host/speaker/speaker_synth.h"

namespace host::sdl {

class SdlSpeaker {
 public:
  // Frames per buffer: about 10.7 ms at 48 kHz.
  static constexpr int kBufferFrames = 512;

  SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  ~SdlSpeaker();

  void set_divisor(std::uint16_t divisor);
  bool has_device() const { return device_ != 0; }
  // Samples handed to the device so far; a tone switched on starts with the next buffer.
  std::uint64_t rendered_frames() const { return rendered_.load(); }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int len);

  SpeakerSynth synth_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<std::uint64_t> rendered_{0};
  bool subsystem_ = false;
};

}  // namespace host::sdl
