#pragma once
// The PC speaker as heard: a square wave at the true frequency of the timer divisor, drawn
// band-limited so it stays clean, pulled by whichever output plays it and counted in samples.

#include <array>
#include <cstdint>
#include <span>

namespace host {

class SpeakerSynth {
 public:
  static constexpr int kSampleRate = 48000;
  // The timer's input clock: a divisor d sounds at kTimerHz / d.
  static constexpr double kTimerHz = 1193182.0;

  // Starts a tone of the given PIT divisor, or silences the speaker for 0. The phase runs on
  // across changes, as the speaker cone does.
  void set_divisor(std::uint16_t divisor);
  std::uint16_t divisor() const { return divisor_; }

  // Fills out with the next samples, signed 16-bit mono.
  void render(std::span<std::int16_t> out);

 private:
  // Every edge is spread over this many samples around it, so output lags by half of it.
  static constexpr int kStepTaps = 32;
  static constexpr int kPendingSpan = kStepTaps + 1;  // samples one edge reaches
  static constexpr int kPendingRun = 128;             // samples output between compactions

  // Changes the level by amount, fraction of a sample after the newest instant drawn.
  void add_step(double fraction, double amount);

  std::uint16_t divisor_ = 0;
  double increment_ = 0.0;  // cycles of the tone per sample; 0 while the cone rests
  double phase_ = 0.0;      // within the cycle: the first half high, the second low
  double level_ = 0.0;      // +1, -1, or 0 at rest, at the newest instant drawn
  // Changes of the band-limited level still due, by sample from pending_pos_ on.
  std::array<double, kPendingRun + kPendingSpan> pending_{};
  int pending_pos_ = 0;
  int steps_in_flight_ = 0;  // samples until the last edge has fully passed the output
  double held_ = 0.0;        // the band-limited level at the output
  double blocker_in_ = 0.0;  // the DC blocker's previous input and output
  double blocker_out_ = 0.0;
};

}  // namespace host
