#pragma once
// The PC speaker through the sound card: SDL's audio thread pulls the synthesizer at 48 kHz in
// short buffers, so a tone starts within one buffer of being switched on (the first one as
// soon as the device is open). Without a sound device the speaker is silent and nothing else
// changes.

#include <atomic>
#include <cstdint>

#include "host/parts/speaker.h"
#include "host/sdl_speaker/sdl_audio.h"
#include "host/speaker/speaker_synth.h"

namespace host::sdl {

class SdlSpeaker final : public Speaker {
 public:
  // Frames per buffer: about 10.7 ms at 48 kHz.
  static constexpr int kBufferFrames = 512;

  // Opens the sound device through sdl with the speaker already at the divisor given.
  explicit SdlSpeaker(const SdlAudio& sdl, std::uint16_t divisor = 0);
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  ~SdlSpeaker() override;

  void set_divisor(std::uint16_t divisor) override;

  // Without a device, SDL's audio driver may still keep a thread that looks for one ten times
  // a second; this ends it. Ending it can take a tenth of a second, so the host calls this
  // only where it is about to sleep longer than that anyway.
  void release_unused();
  bool holds_unused_driver() const { return device_ == 0 && subsystem_; }
  bool has_device() const { return device_ != 0; }
  std::uint16_t divisor() const { return synth_.divisor(); }
  // Samples handed to the device so far; a tone switched on starts with the next buffer.
  std::uint64_t rendered_frames() const { return rendered_.load(); }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int len);

  const SdlAudio& sdl_;
  SpeakerSynth synth_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<std::uint64_t> rendered_{0};
  bool subsystem_ = false;
};

}  // namespace host::sdl
