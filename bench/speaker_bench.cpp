// The speaker's cost: one second of audio at a beep's pitch and at the highest audible one.

#include <benchmark/benchmark.h>

#include <vector>

#include "host/speaker/speaker_synth.h"

namespace {

void BM_SpeakerSecond(benchmark::State& state) {
  host::SpeakerSynth synth;
  synth.set_divisor(static_cast<std::uint16_t>(state.range(0)));
  std::vector<std::int16_t> second(host::SpeakerSynth::kSampleRate);
  for (auto _ : state) {
    synth.render(second);
    benchmark::DoNotOptimize(second.data());
  }
}
// Divisors for 999 Hz, 3 kHz and 19.9 kHz.
BENCHMARK(BM_SpeakerSecond)->Arg(1194)->Arg(397)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
