/*
 * Creates the SDL speaker at the first nonzero divisor and lets release_idle take it down in long
 * waits. A failed load or open is not repeated at the next tone, because tried_ is cleared only
 * when a silent device is closed.
 */
#include "host/sdl_speaker/sound_card_speaker.h"

namespace host::sdl {

void SoundCardSpeaker::set_divisor(std::uint16_t divisor) {
  if (sound_ == nullptr && divisor != 0 && !tried_) {
    tried_ = true;
    const SdlAudio* sdl = audio_();
    if (sdl == nullptr) return;
    if (before_open_) before_open_(*sdl);
    sound_ = std::make_unique<SdlSpeaker>(*sdl, divisor);
    return;
  }
  if (divisor == 0) silent_since_ms_ = real_();
  if (sound_) sound_->set_divisor(divisor);
}

bool SoundCardSpeaker::release_idle(std::uint64_t wait_ahead_ms, int& due_in_ms) {
  due_in_ms = -1;
  if (sound_ == nullptr || wait_ahead_ms < kReleaseWithin) return false;
  if (sound_->holds_unused_driver()) {
    sound_->release_unused();
    return true;
  }
  if (!sound_->has_device() || sound_->divisor() != 0) return false;
  // Silence since 5000 ms is due at 6000; asked at 5400, the caller gets 600.
  const std::uint64_t due = silent_since_ms_ + kCloseSilentAfter;
  const std::uint64_t now = real_();
  if (now < due) {
    due_in_ms = static_cast<int>(due - now);
    return false;
  }
  sound_.reset();
  tried_ = false;
  return true;
}

}  // namespace host::sdl
