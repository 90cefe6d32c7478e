// The speaker as recorded by the runner: a beep of 999 Hz sounds at the timer's true pitch
// and stays clean.

#include <gtest/gtest.h>

#include <iostream>

#include "host/speaker/wav_writer.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/tone_analysis.h"

namespace {

class BeepWav : public test_support::MachineTest {};

TEST_F(BeepWav, ABeepOf999HzHasTheDivisorsPitchAndNoAliasing) {
  start({.record_audio = true});
  screen::globals().sound_flag = 1;
  screen::beep(999);
  host_->finish_audio();
  const std::string wav = (dir_ / "beep.wav").string();
  ASSERT_TRUE(host::write_wav(wav, host_->audio()));
  const std::vector<std::int16_t> samples = host::read_wav_samples(wav);
  ASSERT_EQ(samples.size(), 999u * 48);
  const double expected = 1193182.0 / 1194;
  // Leave out the first 50 ms, where the DC blocker settles.
  const std::span<const std::int16_t> steady(samples.data() + 2400, samples.size() - 2400);
  const auto report = test_support::analyse_square_tone(steady, 48000, expected, 16000);
  std::cout << "fundamental " << report.fundamental_hz << " Hz, aliasing " << report.alias_db
            << " dB\n";
  RecordProperty("alias_db", std::to_string(report.alias_db));
  EXPECT_NEAR(report.fundamental_hz, expected, 1.0);
  EXPECT_LE(report.alias_db, -50.0);
}

}  // namespace
