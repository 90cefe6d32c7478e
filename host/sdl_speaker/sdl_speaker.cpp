/*
 * Plays the synthesizer through SDL: the audio thread pulls samples through the callback while the
 * caller changes the divisor under the device lock. The audio subsystem is started before the
 * device is opened and stopped after it is closed. Either may fail, and the object then still
 * keeps its divisor.
 */
#include "host/sdl_speaker/sdl_speaker.h"

#include <span>

#include "host/sdl_speaker/alsa_messages.h"

namespace host::sdl {

SdlSpeaker::SdlSpeaker(const SdlAudio& sdl, std::uint16_t divisor) : sdl_(sdl) {
  synth_.set_divisor(divisor);
  silence_alsa_messages();
  if (sdl_.init_subsystem(SDL_INIT_AUDIO) != 0) return;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = SpeakerSynth::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SdlSpeaker::fill;
  want.userdata = this;
  // Any other format the device needs is converted by SDL, so the synthesizer always runs at
  // its own rate.
  SDL_AudioSpec have{};
  device_ = sdl_.open_device(nullptr, 0, &want, &have, 0);
  // A device opens paused; the callback first runs after this call.
  if (device_ != 0) sdl_.pause_device(device_, 0);
}

void SdlSpeaker::release_unused() {
  if (device_ != 0 || !subsystem_) return;
  sdl_.quit_subsystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) sdl_.close_device(device_);
  if (subsystem_) sdl_.quit_subsystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::set_divisor(std::uint16_t divisor) {
  if (device_ == 0) {
    synth_.set_divisor(divisor);
    return;
  }
  // SDL holds this lock while it runs the callback, so a change falls between two buffers.
  sdl_.lock_device(device_);
  synth_.set_divisor(divisor);
  sdl_.unlock_device(device_);
}

void SDLCALL SdlSpeaker::fill(void* self, Uint8* stream, int len) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  // len counts bytes: 1024 bytes are 512 mono frames.
  const std::size_t frames = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  speaker->synth_.render(std::span(reinterpret_cast<std::int16_t*>(stream), frames));
  speaker->rendered_ += frames;
}

}  // namespace host::sdl
