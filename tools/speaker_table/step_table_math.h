#pragma once
// How the speaker's band-limited unit step is computed: a Kaiser-windowed sinc impulse,
// integrated by Simpson's rule at every 1/kStepPhases of a sample, and cut into one row of
// rises per phase. make_step_table writes the result into host/speaker/speaker_step_table.h,
// so that the program carries it as data and needs no maths library at run time; the tests
// compute it again here and require every value to be the same.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace speaker_table {

inline constexpr int kSampleRate = 48000;
// The band limit of an edge, as a fraction of the sample rate, and the Kaiser window's shape.
inline constexpr double kCutoff = 21500.0 / kSampleRate;
inline constexpr double kKaiserBeta = 9.0;
// Edge positions are resolved to 1/kStepPhases of a sample.
inline constexpr int kStepPhases = 128;
// Every edge is spread over kStepTaps samples around it; a row reaches kStepTaps + 1.
inline constexpr int kStepTaps = 32;
inline constexpr int kStepRowSize = kStepTaps + 1;

inline double bessel_i0(double x) {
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
inline double impulse(double t) {
  const double half = kStepTaps / 2.0;
  if (std::abs(t) >= half) return 0.0;
  const double r = t / half;
  const double scale = 1.0 / bessel_i0(kKaiserBeta);
  const double window = bessel_i0(kKaiserBeta * std::sqrt(1.0 - r * r)) * scale;
  const double x = 2.0 * std::numbers::pi * kCutoff * t;
  const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(x) / x;
  return 2.0 * kCutoff * sinc * window;
}

// The band-limited unit step, as what it adds to each sample near an edge. Row q is for an
// edge q / kStepPhases of a sample after some sample n; its kStepRowSize entries go to the
// samples from n - kStepTaps / 2 + 1 on. Each entry is the rise of the step over that sample,
// so a row sums to exactly one. Rows 0 to kStepPhases, one after another.
inline std::vector<double> step_rows() {
  std::vector<double> rows(static_cast<std::size_t>((kStepPhases + 1) * kStepRowSize));
  // The step's rise S at every 1/kStepPhases of a sample across the impulse.
  const int points = kStepTaps * kStepPhases;
  std::vector<double> rise(static_cast<std::size_t>(points + 1), 0.0);
  const double h = 1.0 / kStepPhases;
  double left = impulse(-kStepTaps / 2.0);
  for (int i = 0; i < points; ++i) {
    const double t = -kStepTaps / 2.0 + i * h;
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
  // Entry j lies t = j - kStepTaps / 2 + 1 - q / kStepPhases samples after the edge and adds
  // S(t) - S(t - 1).
  for (int q = 0; q <= kStepPhases; ++q) {
    for (int j = 0; j < kStepRowSize; ++j) {
      const int index = (j + 1) * kStepPhases - q;
      rows[static_cast<std::size_t>(q * kStepRowSize + j)] = at(index) - at(index - kStepPhases);
    }
  }
  return rows;
}

// The DC blocker's poles: a one-pole high-pass at 15 Hz while a tone plays; at rest a decay
// with a 2.5 ms time constant.
inline double blocker_pole() {
  return std::exp(-2.0 * std::numbers::pi * 15.0 / kSampleRate);
}
inline double rest_pole() {
  return std::exp(-1.0 / (0.0025 * kSampleRate));
}

}  // namespace speaker_table
