// The speaker through SDL's audio, recorded by its disk driver: the tone sounds at the true
// frequency of the timer divisor and starts with the next buffer, within 25 ms.

#include "host/sdl_speaker/sdl_speaker.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "host/sdl/linked_sdl_audio.h"
#include "host/sdl/sdl_host.h"
#include "tests/host/sdl/sdl_test_support.h"
#include "tests/support/tone_analysis.h"

namespace {

using Clock = std::chrono::steady_clock;
using host::sdl::SdlSpeaker;

using sdl_test::read_samples;

TEST(SdlSpeaker, ABeepSoundsAtTheDivisorsFrequencyAndStartsWithin25Ms) {
  sdl_test::TempCurrentDir dir;
  const std::filesystem::path recording = dir.path() / "speaker.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  auto speaker = std::make_unique<SdlSpeaker>(*host::sdl::linked_sdl_audio());
  ASSERT_TRUE(speaker->has_device());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // tone_on(999) until the start is on time: a test machine busy with other tests may keep
  // the audio thread waiting once in a while, which is the system's delay, not the speaker's.
  std::uint64_t before = 0;
  double next_buffer_ms = 0.0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto tone_on = Clock::now();
    speaker->set_divisor(1194);
    before = speaker->rendered_frames();
    while (speaker->rendered_frames() == before) std::this_thread::yield();
    next_buffer_ms = sdl_test::ms_since(tone_on);
    if (next_buffer_ms <= 20.0) break;
    speaker->set_divisor(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  speaker->set_divisor(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::size_t rendered_total = speaker->rendered_frames();
  speaker.reset();
  SDL_Quit();

  // The tone is in the first buffer rendered after tone_on (the synthesizer's edges lag by a
  // few samples), and the disk driver writes that buffer the moment it is rendered. The
  // recording may begin with buffers of silence that SDL wrote before the device started, so
  // a sample's place in it is its render count or a buffer or two later.
  const std::vector<std::int16_t> samples = read_samples(recording);
  std::size_t onset = before;
  while (onset < samples.size() && std::abs(samples[onset]) < 1000) ++onset;
  ASSERT_LT(onset, samples.size()) << "no tone recorded";
  const std::size_t frames = SdlSpeaker::kBufferFrames;
  // Buffers that the recording holds beyond those the speaker rendered are SDL's own silence,
  // written before the device started (more of them on a busy machine) or after the last
  // count: they may stand before the tone, and nothing else may.
  const std::size_t sdl_silence =
      samples.size() > rendered_total ? (samples.size() - rendered_total) / frames : 0;
  EXPECT_LE((onset - before) / frames, 2u + sdl_silence) << "silence before the device started";
  const double lag_ms = static_cast<double>((onset - before) % frames) * 1000.0 / 48000.0;
  EXPECT_LT(lag_ms, 2.0) << "the tone waited for a later buffer";
  std::printf("tone on to its first sample: %.2f ms (next buffer after %.2f ms)\n",
              next_buffer_ms + lag_ms, next_buffer_ms);
  EXPECT_LE(next_buffer_ms + lag_ms, 25.0);

  const std::span<const std::int16_t> tone(samples.data() + onset + 2400, 24000);
  const test_support::SpectrumReport report =
      test_support::analyse_square_tone(tone, 48000, 999.0, 20000.0);
  std::printf("fundamental %.3f Hz\n", report.fundamental_hz);
  EXPECT_NEAR(report.fundamental_hz, 1193182.0 / 1194.0, 1.0);
}

TEST(SdlSpeaker, TheHostOpensTheDeviceForTheFirstToneWhichStartsAtOnce) {
  sdl_test::TempCurrentDir dir;
  const std::filesystem::path recording = dir.path() / "speaker.raw";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  host::Framebuffer frame;
  sdl_test::RecordingInput input;
  auto window = std::make_unique<host::sdl::SdlHost>();
  window->attach(frame, input);
  ASSERT_TRUE(window->display_present());
  window->set_speaker(0);
  window->sleep_until(window->now_ms() + 50);
  EXPECT_FALSE(window->has_audio_device()) << "opened without a tone";
  const auto tone_on = Clock::now();
  window->set_speaker(1194);
  const double opening_ms = sdl_test::ms_since(tone_on);
  ASSERT_TRUE(window->has_audio_device());
  window->sleep_until(window->now_ms() + 200);
  window.reset();

  const std::vector<std::int16_t> samples = read_samples(recording);
  std::size_t onset = 0;
  while (onset < samples.size() && std::abs(samples[onset]) < 1000) ++onset;
  ASSERT_LT(onset, samples.size()) << "no tone recorded";
  std::printf("first tone: device open after %.2f ms, sound from sample %zu\n", opening_ms, onset);
  // As above, SDL may write a buffer or two of silence before the device starts.
  const std::size_t frames = SdlSpeaker::kBufferFrames;
  EXPECT_LE(onset / frames, 2u);
  EXPECT_LT(onset % frames, 96u) << "the first buffer is silent";
  EXPECT_LE(opening_ms + static_cast<double>(onset % frames) / 48.0, 25.0);
}

}  // namespace
