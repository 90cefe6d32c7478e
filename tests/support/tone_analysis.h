#pragma once
// Spectrum measurements for tests that listen to the speaker: a windowed FFT of a rendered
// stretch, the tone's fundamental found to a fraction of a hertz, and how much energy lies
// where a clean square wave has none.

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace test_support {

// In-place FFT; the size must be a power of two.
void fft(std::vector<std::complex<double>>& data);

// The 4-term Blackman-Harris window of n points.
std::vector<double> blackman_harris(std::size_t n);

// Power per bin, from 0 Hz to half the sample rate, of the windowed samples zero-padded to
// fft_size (a power of two not smaller than the sample count). The mean is removed first.
std::vector<double> power_spectrum(std::span<const std::int16_t> samples, std::size_t fft_size);

struct SpectrumReport {
  double fundamental_hz = 0.0;  // the strongest line near the expected frequency, interpolated
  // Energy in the bins that lie away from 0 Hz and from every odd multiple of the fundamental,
  // up to the limit asked for, against the fundamental's energy.
  double alias_db = 0.0;
  double worst_alias_hz = 0.0;  // the strongest of those bins, and its level
  double worst_alias_db = 0.0;
  // The level of the odd harmonics 1, 3, 5, ... below the limit, against the fundamental.
  std::vector<double> odd_harmonics_db;
};

// Measures a square tone expected near expected_hz (within 10%), looking up to up_to_hz.
SpectrumReport analyse_square_tone(std::span<const std::int16_t> samples, int sample_rate,
                                   double expected_hz, double up_to_hz);

}  // namespace test_support
