/*
 * Measures how closely a sampled tone matches a square wave, which has energy only at odd
 * multiples of its fundamental. The samples lose their mean, are windowed and zero-padded, and go
 * through the FFT to give the power in each bin. The analysis then finds the fundamental, sorts
 * the bins into harmonics and stray energy, and reports both in decibels against the fundamental.
 */
#include "tests/support/tone_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace test_support {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Beyond this many resolution widths (sample rate / sample count) from a line, the window's
// side lobes are below -90 dB, so a line's energy is all inside the guard.
constexpr double kGuardWidths = 6.0;

double to_db(double ratio) {
  return 10.0 * std::log10(std::max(ratio, 1e-30));
}

std::size_t next_power_of_two(std::size_t n) {
  std::size_t size = 1;
  while (size < n) size <<= 1;
  return size;
}

}  // namespace

void fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Puts the data in bit-reversed order, which the in-place passes below need. j counts in
  // reverse, carrying from the top bit down: for n = 8 it runs 4, 2, 6 while i runs 1, 2, 3.
  // Swapping only when i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t half = len / 2;
    std::vector<std::complex<double>> twiddle(half);
    for (std::size_t k = 0; k < half; ++k) {
      twiddle[k] = std::polar(1.0, -kTwoPi * static_cast<double>(k) / static_cast<double>(len));
    }
    for (std::size_t start = 0; start < n; start += len) {
      for (std::size_t k = 0; k < half; ++k) {
        const std::complex<double> odd = data[start + k + half] * twiddle[k];
        // The difference is written first, because the next line overwrites the value it needs.
        data[start + k + half] = data[start + k] - odd;
        data[start + k] += odd;
      }
    }
  }
}

std::vector<double> blackman_harris(std::size_t n) {
  std::vector<double> w(n, 1.0);
  if (n < 2) return w;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = kTwoPi * static_cast<double>(i) / static_cast<double>(n - 1);
    w[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
  }
  return w;
}

std::vector<double> power_spectrum(std::span<const std::int16_t> samples, std::size_t fft_size) {
  double mean = 0.0;
  for (std::int16_t s : samples) mean += s;
  mean /= static_cast<double>(std::max<std::size_t>(samples.size(), 1));

  const std::vector<double> window = blackman_harris(samples.size());
  // The elements beyond the sample count stay zero and are the padding.
  std::vector<std::complex<double>> data(fft_size);
  for (std::size_t i = 0; i < samples.size(); ++i) data[i] = (samples[i] - mean) * window[i];
  fft(data);

  std::vector<double> power(fft_size / 2 + 1);
  for (std::size_t k = 0; k < power.size(); ++k) power[k] = std::norm(data[k]);
  return power;
}

SpectrumReport analyse_square_tone(std::span<const std::int16_t> samples, int sample_rate,
                                   double expected_hz, double up_to_hz) {
  SpectrumReport report;
  if (samples.size() < 64 || expected_hz <= 0.0) return report;

  const std::size_t fft_size = next_power_of_two(samples.size());
  const std::vector<double> power = power_spectrum(samples, fft_size);
  const double bin_hz = sample_rate / static_cast<double>(fft_size);
  // Uses the sample count, not the FFT size, because padding adds bins without narrowing a line.
  // With 4800 samples at 48000 Hz the guard is 60 Hz, though the bins of the 8192-point FFT are
  // about 5.9 Hz apart.
  const double guard_hz = kGuardWidths * sample_rate / static_cast<double>(samples.size());
  const auto bin_of = [&](double hz) {
    // Keeps off the first and last bins, so that the peak has a neighbour on both sides.
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(hz, 0.0) / bin_hz), 1,
                                   power.size() - 2);
  };

  // The fundamental: the strongest bin within 10% of the expected frequency, refined by a
  // parabola through the log power of it and its neighbours.
  std::size_t peak = bin_of(0.9 * expected_hz);
  for (std::size_t k = peak; k <= bin_of(1.1 * expected_hz); ++k) {
    if (power[k] > power[peak]) peak = k;
  }
  const double a = std::log(std::max(power[peak - 1], 1e-300));
  const double b = std::log(std::max(power[peak], 1e-300));
  const double c = std::log(std::max(power[peak + 1], 1e-300));
  const double curvature = a - 2.0 * b + c;
  // The top of the parabola, in bins from the peak: logs of 1, 3 and 2 give a curvature of -3 and
  // an offset of 1/6, towards the stronger neighbour. A flat or hollow shape gets no correction.
  const double offset = curvature < 0.0 ? 0.5 * (a - c) / curvature : 0.0;
  const double f0 = (static_cast<double>(peak) + offset) * bin_hz;
  report.fundamental_hz = f0;

  // Sorts every bin up to the limit: near the fundamental, near DC or another odd harmonic,
  // or between them.
  const int harmonics = static_cast<int>((up_to_hz / f0 + 1.0) / 2.0);
  // One slot for each odd harmonic up to the limit: 20000 Hz over 1000 Hz gives 10, for 1, 3, ...
  // 19. Slot 0, the fundamental, is there even when the limit is lower.
  std::vector<double> harmonic_energy(static_cast<std::size_t>(std::max(harmonics, 1)), 0.0);
  double alias = 0.0;
  double worst = 0.0;
  const std::size_t last = std::min(power.size() - 1, static_cast<std::size_t>(up_to_hz / bin_hz));
  for (std::size_t k = 0; k <= last; ++k) {
    const double hz = static_cast<double>(k) * bin_hz;
    // Index n stands for the odd multiple 2n + 1. With f0 at 1000 Hz, 2900 Hz gives 0.95, rounded
    // to 1, so it is measured against 3000 Hz; the lower bound keeps bins near 0 Hz from giving
    // -1.
    const long nearest = std::max(0L, std::lround((hz / f0 - 1.0) / 2.0));
    const double distance = std::abs(hz - static_cast<double>(2 * nearest + 1) * f0);
    if (distance <= guard_hz) {
      // Index 0 is left out here because the loop after this one sums the fundamental, whatever
      // the limit.
      if (nearest > 0 && nearest < static_cast<long>(harmonic_energy.size())) {
        harmonic_energy[static_cast<std::size_t>(nearest)] += power[k];
      }
    } else if (hz > guard_hz) {
      alias += power[k];
      if (power[k] > worst) {
        worst = power[k];
        report.worst_alias_hz = hz;
      }
    }
  }
  for (std::size_t k = bin_of(f0 - guard_hz); k <= bin_of(f0 + guard_hz); ++k) {
    // bin_of rounds down, so the first bin may lie just outside the guard and is tested again.
    if (std::abs(static_cast<double>(k) * bin_hz - f0) <= guard_hz) harmonic_energy[0] += power[k];
  }
  const double fundamental = std::max(harmonic_energy[0], 1e-300);
  report.alias_db = to_db(alias / fundamental);
  report.worst_alias_db = to_db(worst / fundamental);
  // The first entry is the fundamental against itself, 0 dB; an ideal square wave's third harmonic
  // has a ninth of the power, about -9.5 dB.
  for (double e : harmonic_energy) report.odd_harmonics_db.push_back(to_db(e / fundamental));
  return report;
}

}  // namespace test_support
