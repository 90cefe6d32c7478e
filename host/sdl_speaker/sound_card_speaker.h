#pragma once
// The speaker part of a host with a sound card: the device is opened for the first tone (and
// again after a silence closed it), so a program that never sounds pays nothing for it, and
// the tone starts as soon as the device is open. What it holds unused is ended in a wait long
// enough to absorb that: an audio driver without a device, or a device silent for a second (an
// open one keeps a thread waking at every buffer, some 94 times a second, for nothing).

#include <cstdint>
#include <functional>
#include <memory>

#include "host/parts/speaker.h"
#include "host/sdl_speaker/sdl_speaker.h"

namespace host::sdl {

class SoundCardSpeaker final : public Speaker {
 public:
  using RealSource = std::uint64_t (*)();
  // Where SDL's audio calls come from (linked, or loaded at the first tone); null: no sound.
  using AudioSource = const SdlAudio* (*)();
  // A wait at least this long absorbs the ending of an unused audio driver or device.
  static constexpr std::uint64_t kReleaseWithin = 250;
  static constexpr std::uint64_t kCloseSilentAfter = 1000;

  // real tells the real time in milliseconds; audio gives SDL's calls at the first tone;
  // before_open is called just before the device is opened (which takes a few milliseconds:
  // a window shows what was drawn first).
  SoundCardSpeaker(RealSource real, AudioSource audio,
                   std::function<void(const SdlAudio&)> before_open)
      : real_(real), audio_(audio), before_open_(std::move(before_open)) {}

  void set_divisor(std::uint16_t divisor) override;
  bool release_idle(std::uint64_t wait_ahead_ms, int& due_in_ms) override;

  bool has_device() const { return sound_ && sound_->has_device(); }

 private:
  RealSource real_;
  AudioSource audio_;
  std::function<void(const SdlAudio&)> before_open_;
  std::unique_ptr<SdlSpeaker> sound_;
  bool tried_ = false;
  std::uint64_t silent_since_ms_ = 0;
};

}  // namespace host::sdl
