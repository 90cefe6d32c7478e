#include "host/speaker/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace host {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAmplitude = 7500.0;
// Tones above this are too high to hear; the cone then stays at its rest position.
constexpr double kHighestTone = 20000.0;
// The band limit of an edge, as a fraction of the sample rate, and the Kaiser window's shape.
constexpr double kCutoff = 21500.0 / SpeakerSynth::kSampleRate;
constexpr double kKaiserBeta = 9.0;
// Edge positions are resolved to 1/kPhases of a sample, with linear blending between them.
constexpr int kPhases = 128;
// The DC blocker: a one-pole high-pass at 15 Hz while a tone plays. At rest its output decays
// faster, with a 2.5 ms time constant, so silence is digital silence soon after a tone ends.
const double kBlockerPole = std::exp(-2.0 * kPi * 15.0 / SpeakerSynth::kSampleRate);
const double kRestPole = std::exp(-1.0 / (0.0025 * SpeakerSynth::kSampleRate));

constexpr int kTaps = 32;
constexpr int kRowSize = kTaps + 1;

double bessel_i0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// The windowed-sinc impulse at t samples from its centre.
double impulse(double t) {
  const double half = kTaps / 2.0;
  if (std::abs(t) >= half) return 0.0;
  const double r = t / half;
  static const double scale = 1.0 / bessel_i0(kKaiserBeta);
  const double window = bessel_i0(kKaiserBeta * std::sqrt(1.0 - r * r)) * scale;
  const double x = 2.0 * kPi * kCutoff * t;
  const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(x) / x;
  return 2.0 * kCutoff * sinc * window;
}

// The band-limited unit step, as what it adds to each sample near an edge. Row q is for an
// edge q / kPhases of a sample after some sample n; its kTaps + 1 entries go to the samples
// from n - kTaps / 2 + 1 on. Each entry is the rise of the step over that sample, so a row sums
// to exactly one.
struct StepTable {
  std::vector<double> rows;

  StepTable() : rows(static_cast<std::size_t>((kPhases + 1) * kRowSize)) {
    // The step's rise S at every 1/kPhases of a sample across the impulse, by Simpson's rule.
    const int points = kTaps * kPhases;
    std::vector<double> rise(static_cast<std::size_t>(points + 1), 0.0);
    const double h = 1.0 / kPhases;
    double left = impulse(-kTaps / 2.0);
    for (int i = 0; i < points; ++i) {
      const double t = -kTaps / 2.0 + i * h;
      const double right = impulse(t + h);
      const double area = (left + 4.0 * impulse(t + h / 2.0) + right) * h / 6.0;
      rise[static_cast<std::size_t>(i + 1)] = rise[static_cast<std::size_t>(i)] + area;
      left = right;
    }
    const double total = rise.back();
    const auto at = [&](int index) {
      if (index <= 0) return 0.0;
      if (index >= points) return 1.0;
      return rise[static_cast<std::size_t>(index)] / total;
    };
    // Entry j lies t = j - kTaps / 2 + 1 - q / kPhases samples after the edge and adds
    // S(t) - S(t - 1).
    for (int q = 0; q <= kPhases; ++q) {
      for (int j = 0; j < kRowSize; ++j) {
        const int index = (j + 1) * kPhases - q;
        rows[static_cast<std::size_t>(q * kRowSize + j)] = at(index) - at(index - kPhases);
      }
    }
  }
};

const StepTable& step_table() {
  static const StepTable table;
  return table;
}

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
  static_assert(kTaps == kStepTaps && kRowSize == kPendingSpan);
  if (amount == 0.0) return;
  const double position = fraction * kPhases;
  const int q = std::min(static_cast<int>(position), kPhases - 1);
  const double blend = position - q;
  const double* row = &step_table().rows[static_cast<std::size_t>(q * kRowSize)];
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
