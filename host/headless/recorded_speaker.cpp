#include "host/headless/recorded_speaker.h"

#include <algorithm>
#include <array>
#include <span>

namespace host {

void RecordedSpeaker::set_divisor(std::uint16_t divisor) {
  render_to(clock_.now_ms());
  synth_.set_divisor(divisor);
}

void RecordedSpeaker::finish() {
  render_to(clock_.now_ms());
}

void RecordedSpeaker::render_to(std::uint64_t ms) {
  if (!keep_ && out_ == nullptr) return;
  const std::uint64_t target = ms * SpeakerSynth::kSampleRate / 1000;
  if (target <= samples_made_) return;
  if (out_ == nullptr) {
    samples_.resize(static_cast<std::size_t>(target));
    synth_.render(std::span(samples_).subspan(static_cast<std::size_t>(samples_made_)));
    samples_made_ = target;
    return;
  }
  // Streamed in small pieces, so that however long the run, little is held at a time; a full
  // file takes no more.
  std::array<std::int16_t, 4096> piece{};
  while (samples_made_ < target && !out_->full()) {
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), target - samples_made_));
    synth_.render(std::span(piece).first(n));
    out_->append(std::span(piece).first(n));
    samples_made_ += n;
  }
  samples_made_ = target;
}

}  // namespace host
