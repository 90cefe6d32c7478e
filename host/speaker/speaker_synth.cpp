#include "host/speaker/speaker_synth.h"

#include <algorithm>
#include <cmath>

#include "host/speaker/speaker_step_table.h"

namespace host {

namespace {

constexpr double kAmplitude = 7500.0;
// Tones above this are too high to hear; the cone then stays at its rest position.
constexpr double kHighestTone = 20000.0;
// Edge positions are resolved to 1/kPhases of a sample, with linear blending between rows of
// the band-limited step (speaker_step_table.h).
constexpr int kPhases = step_table::kPhases;
constexpr int kRowSize = step_table::kRowSize;
// The DC blocker: a one-pole high-pass at 15 Hz while a tone plays. At rest its output decays
// faster, with a 2.5 ms time constant, so silence is digital silence soon after a tone ends.
constexpr double kBlockerPole = step_table::kBlockerPole;
constexpr double kRestPole = step_table::kRestPole;

}  // namespace

void SpeakerSynth::set_divisor(std::uint16_t divisor) {
  divisor_ = divisor;
  const double hz = divisor == 0 ? 0.0 : kTimerHz / divisor;
  const bool was_playing = increment_ > 0.0;
  increment_ = hz > 0.0 && hz <= kHighestTone ? hz / kSampleRate : 0.0;
  if (increment_ == 0.0) {
    add_step(0.0, -level_);
    level_ = 0.0;
  } else if (!was_playing) {
    // The timer starts a tone at the beginning of its high half.
    phase_ = 0.0;
    add_step(0.0, 1.0 - level_);
    level_ = 1.0;
  }
}

void SpeakerSynth::add_step(double fraction, double amount) {
  static_assert(step_table::kTaps == kStepTaps && kRowSize == kPendingSpan);
  if (amount == 0.0) return;
  const double position = fraction * kPhases;
  const int q = std::min(static_cast<int>(position), kPhases - 1);
  const double blend = position - q;
  const double* row = &step_table::kRows[static_cast<std::size_t>(q * kRowSize)];
  const double* next = row + kRowSize;
  const double keep = amount * (1.0 - blend);
  const double take = amount * blend;
  double* due = &pending_[static_cast<std::size_t>(pending_pos_)];
  for (int j = 0; j < kRowSize; ++j) due[j] += keep * row[j] + take * next[j];
  steps_in_flight_ = kRowSize;
}

void SpeakerSynth::render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    // Draws the square wave up to the newest instant, half a step table ahead of the output.
    if (increment_ > 0.0) {
      const double start = phase_;
      phase_ += increment_;
      if (start < 0.5 && phase_ >= 0.5) {
        add_step((0.5 - start) / increment_, -2.0);
        level_ = -1.0;
      }
      if (phase_ >= 1.0) {
        add_step((1.0 - start) / increment_, 2.0);
        phase_ -= 1.0;
        level_ = 1.0;
      }
    }

    held_ += pending_[static_cast<std::size_t>(pending_pos_)];
    if (++pending_pos_ == kPendingRun) {
      // Moves what is still due back to the front, clearing the rest.
      const auto run = pending_.begin() + kPendingRun;
      std::copy(run, pending_.end(), pending_.begin());
      std::fill(pending_.begin() + kPendingSpan, pending_.end(), 0.0);
      pending_pos_ = 0;
    }

    double y;
    if (steps_in_flight_ > 0 || level_ != 0.0) {
      if (steps_in_flight_ > 0) --steps_in_flight_;
      const double x = held_ * kAmplitude;
      y = x - blocker_in_ + kBlockerPole * blocker_out_;
      blocker_in_ = x;
    } else {
      // At rest: the level is exactly zero again, and what the blocker still holds dies away.
      held_ = 0.0;
      y = kRestPole * blocker_out_ - blocker_in_;
      blocker_in_ = 0.0;
      if (std::abs(y) < 1e-3) y = 0.0;
    }
    blocker_out_ = y;
    // Rounds to nearest by truncating a value made positive.
    const double clamped = std::clamp(y, -32768.0, 32767.0);
    sample = static_cast<std::int16_t>(static_cast<int>(clamped + 32768.5) - 32768);
  }
}

}  // namespace host
