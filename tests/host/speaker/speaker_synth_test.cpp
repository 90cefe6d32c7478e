/*
 * Drives the speaker synthesizer with timer divisors, pulls 16-bit samples from it and judges them
 * by their spectrum, zero crossings, peaks and silence. The measuring tool is itself tried on
 * computed squares with planted lines, so that the limits set for the tones mean something. A
 * synthesizer carries its phase and its DC blocker from one pull to the next, so tests that
 * measure a steady tone first render a quarter second. The WAV tests check files byte by byte and
 * read them back.
 */
#include "host/speaker/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "host/speaker/wav_writer.h"
#include "tests/support/tone_analysis.h"

namespace {

using host::SpeakerSynth;

constexpr int kRate = SpeakerSynth::kSampleRate;
constexpr int kSettle = kRate / 4;  // lets the DC blocker settle after a tone starts

// The pitch that really sounds: divisor 1194 gives 999.315 Hz, not the 999 Hz asked for. Divisor 0
// means a stopped tone and has no pitch.
double sounding_hz(std::uint16_t divisor) {
  return SpeakerSynth::kTimerHz / divisor;
}

std::vector<std::int16_t> render(SpeakerSynth& synth, int count) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(count));
  synth.render(out);
  return out;
}

// A second of a tone, taken after it has settled.
std::vector<std::int16_t> settled_tone(std::uint16_t divisor, int count = kRate) {
  SpeakerSynth synth;
  synth.set_divisor(divisor);
  render(synth, kSettle);
  return render(synth, count);
}

// Sample positions, interpolated, where the output crosses zero going either way.
std::vector<double> zero_crossings(const std::vector<std::int16_t>& samples) {
  std::vector<double> at;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double a = samples[i - 1];
    const double b = samples[i];
    // Zero counts as positive, so a and b differ whenever this divides. With a = -100 and b = 300
    // the crossing lies 100 / 400 = 0.25 of a sample after i - 1.
    if ((a < 0) != (b < 0)) at.push_back(static_cast<double>(i - 1) + a / (a - b));
  }
  return at;
}

// A square wave at hz built from its odd harmonics below Nyquist, plus an optional sine
// at other_hz with a power other_db relative to the fundamental.
std::vector<std::int16_t> ideal_square(double hz, double other_hz = 0.0, double other_db = -400) {
  std::vector<std::int16_t> out(kRate);
  // Decibels to amplitude: -40 gives 0.01, and the default of -400 gives 1e-20, which is lost in
  // rounding to 16 bits.
  const double other = std::pow(10.0, other_db / 20.0);
  for (int i = 0; i < kRate; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = other * std::sin(2.0 * std::numbers::pi * other_hz * t);
    for (int k = 1; k * hz < kRate / 2.0; k += 2)
      v += std::sin(2.0 * std::numbers::pi * k * hz * t) / k;
    out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(7000.0 * v));
  }
  return out;
}

// --- The measuring tool ------------------------------------------------------------------

TEST(SpectrumTest, FindsTheFundamentalAndPlantedAliases) {
  // Set off from the 1000 Hz that the tool is told to expect: one that merely gave back its hint
  // would miss by 0.37 Hz.
  const double hz = 1000.37;
  const auto clean = test_support::analyse_square_tone(ideal_square(hz), kRate, 1000.0, 16000.0);
  EXPECT_NEAR(clean.fundamental_hz, hz, 0.02);
  EXPECT_LT(clean.alias_db, -80.0);
  ASSERT_GE(clean.odd_harmonics_db.size(), 3u);
  // Entry 1 is the third harmonic, at a third of the fundamental's amplitude or -9.54 dB; entry 2
  // is the fifth, at -13.98 dB.
  EXPECT_NEAR(clean.odd_harmonics_db[1], -20.0 * std::log10(3.0), 0.1);
  EXPECT_NEAR(clean.odd_harmonics_db[2], -20.0 * std::log10(5.0), 0.1);

  // A line between harmonics, and an even harmonic, which a square of even duty lacks. A sine
  // of amplitude a against a fundamental of amplitude 1 lies 20 log10(a) below it.
  struct Planted {
    double hz;
    double db;
  };
  for (const Planted planted : {Planted{2345.6, -40.0}, Planted{2345.6, -60.0},
                                Planted{2.0 * hz, -50.0}, Planted{15500.0, -55.0}}) {
    SCOPED_TRACE(testing::Message() << planted.hz << " Hz at " << planted.db << " dB");
    const auto r = test_support::analyse_square_tone(ideal_square(hz, planted.hz, planted.db),
                                                     kRate, 1000.0, 16000.0);
    EXPECT_NEAR(r.alias_db, planted.db, 0.5);
    EXPECT_NEAR(r.worst_alias_hz, planted.hz, 1.0);
  }
}

TEST(SpectrumTest, FlagsASquareDrawnWithoutBandLimit) {
  const double hz = sounding_hz(1194);
  std::vector<std::int16_t> naive(kRate);
  for (int i = 0; i < kRate; ++i) {
    // The edges land on whole samples instead of where the wave turns, so harmonics above half the
    // sample rate fold back as aliases. Were this not rated far worse than -50 dB, that limit
    // would prove little for the synthesizer.
    naive[static_cast<std::size_t>(i)] = std::fmod(hz * i / kRate, 1.0) < 0.5 ? 8192 : -8192;
  }
  EXPECT_GT(test_support::analyse_square_tone(naive, kRate, hz, 16000.0).alias_db, -30.0);
}

// --- Tones -------------------------------------------------------------------------------

TEST(SpeakerSynthTest, TonesAreCleanSquaresAtTheTimersFrequency) {
  // The program asks for f with divisor 1193181 / f; what sounds is the timer's rate over it:
  // 999.315 Hz, 89.99 Hz and 3005.5 Hz here.
  for (const std::uint16_t divisor : std::array<std::uint16_t, 3>{1194, 13259, 1193181 / 3000}) {
    const double hz = sounding_hz(divisor);
    SCOPED_TRACE(testing::Message() << "divisor " << divisor << ", " << hz << " Hz");
    const auto r = test_support::analyse_square_tone(settled_tone(divisor), kRate, hz, 16000.0);
    std::cout << "divisor " << divisor << ": " << r.fundamental_hz << " Hz (error "
              << r.fundamental_hz - hz << " Hz), aliasing " << r.alias_db << " dB, worst line "
              << r.worst_alias_db << " dB at " << r.worst_alias_hz << " Hz\n";
    RecordProperty("alias_db_" + std::to_string(divisor), std::to_string(r.alias_db));
    RecordProperty("error_hz_" + std::to_string(divisor), std::to_string(r.fundamental_hz - hz));

    // 0.1 Hz also tells 999.315 Hz from the 999 Hz asked for.
    EXPECT_NEAR(r.fundamental_hz, hz, 0.1);
    EXPECT_LE(r.alias_db, -50.0);
    ASSERT_GE(r.odd_harmonics_db.size(), 3u);
    EXPECT_NEAR(r.odd_harmonics_db[1], -20.0 * std::log10(3.0), 0.5);
    EXPECT_NEAR(r.odd_harmonics_db[2], -20.0 * std::log10(5.0), 0.5);
  }
}

TEST(SpeakerSynthTest, KeepsItsFrequencyOverAMinute) {
  SpeakerSynth synth;
  synth.set_divisor(1194);
  render(synth, kSettle);
  const auto minute = render(synth, 60 * kRate);
  const auto crossings = zero_crossings(minute);
  // Each cycle crosses zero twice. One cycle allowed in 59959 is about 17 parts in a million, so
  // even a small drift shows.
  const double cycles = static_cast<double>(crossings.size()) / 2.0;
  // 999.315 Hz gives 59959 cycles; the 999 Hz asked for would give 59940.
  EXPECT_NEAR(cycles, 60.0 * sounding_hz(1194), 1.0);
}

TEST(SpeakerSynthTest, PeakIsAboutAQuarterOfFullScale) {
  const auto tone = settled_tone(1194);
  const auto [low, high] = std::minmax_element(tone.begin(), tone.end());
  EXPECT_GE(*high, 6000);
  EXPECT_LE(*high, 10000);
  EXPECT_LE(*low, -6000);
  EXPECT_GE(*low, -10000);
}

TEST(SpeakerSynthTest, ChangingDivisorCarriesThePhaseOn) {
  // From 999 Hz (24 samples a half cycle) to 597 Hz (40 samples), at every point of a cycle.
  // Had the phase restarted, one half cycle would come out shorter or longer than either.
  const double fast_half = kRate / sounding_hz(1194) / 2.0;
  const double slow_half = kRate / sounding_hz(2000) / 2.0;
  // A cycle at 999.315 Hz takes 48.03 samples, so 48 offsets put the switch at about every sample
  // of one cycle.
  for (int offset = 0; offset < 48; ++offset) {
    SCOPED_TRACE(testing::Message() << "switch " << offset << " samples into a cycle");
    SpeakerSynth synth;
    synth.set_divisor(1194);
    auto out = render(synth, kSettle + offset);
    synth.set_divisor(2000);
    const auto after = render(synth, 2000);
    out.insert(out.end(), after.begin(), after.end());

    const auto crossings = zero_crossings(out);
    ASSERT_GT(crossings.size(), 100u);
    // The 2000 samples after the switch hold about 50 half cycles of 40.23 samples, so the last
    // 100 crossings reach back before it and take in the half cycle where the divisor changed. The
    // assertion above keeps the unsigned subtraction from wrapping.
    for (std::size_t i = crossings.size() - 100; i + 1 < crossings.size(); ++i) {
      const double half = crossings[i + 1] - crossings[i];
      // A half cycle begun fast and ended slow lies between the two lengths, 24.02 and 40.23
      // samples; the half sample allows for interpolation.
      ASSERT_GE(half, fast_half - 0.5) << "at sample " << crossings[i];
      ASSERT_LE(half, slow_half + 0.5) << "at sample " << crossings[i];
    }
  }
}

TEST(SpeakerSynthTest, OutputDoesNotDependOnHowItIsPulled) {
  struct Change {
    int at;
    std::uint16_t divisor;
  };
  // The positions must rise, since the loop below looks only at the next one. The first is 0, so a
  // divisor is set before any sample is rendered.
  const std::vector<Change> changes = {{0, 1194},   {3001, 13259}, {7777, 0},
                                       {9000, 397}, {12345, 1194}, {15000, 2}};
  constexpr int kTotal = 20000;

  const auto play = [&](int chunk) {
    SpeakerSynth synth;
    std::vector<std::int16_t> out(kTotal);
    std::size_t next = 0;
    for (int pos = 0; pos < kTotal;) {
      if (next < changes.size() && changes[next].at == pos)
        synth.set_divisor(changes[next++].divisor);
      int end = std::min(pos + chunk, kTotal);
      // A pull is cut short at the next change, so every chunk size changes the divisor at the
      // same sample: by 1024s, the pull from 2048 ends at 3001, not 3072. A change at pos itself
      // is already taken, so end lies past pos.
      if (next < changes.size()) end = std::min(end, changes[next].at);
      synth.render(std::span(out).subspan(static_cast<std::size_t>(pos),
                                          static_cast<std::size_t>(end - pos)));
      pos = end;
    }
    return out;
  };
  const auto whole = play(kTotal);
  for (const int chunk : {1, 37, 480, 1024}) {
    EXPECT_EQ(play(chunk), whole) << "pulled " << chunk << " at a time";
  }
}

// --- Silence -----------------------------------------------------------------------------

TEST(SpeakerSynthTest, SilenceIsDigitalZero) {
  // Never started, stopped without a tone, and a divisor too high to hear all rest the cone.
  for (const std::uint16_t divisor : std::array<std::uint16_t, 3>{0, 1, 40}) {
    SpeakerSynth synth;
    synth.set_divisor(divisor);
    // Divisor 40 would sound at 29.8 kHz, above the 24 kHz that this sample rate can carry. Zeros
    // are wanted from the first sample on.
    const auto out = render(synth, kRate / 10);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }))
        << "divisor " << divisor;
  }
}

TEST(SpeakerSynthTest, StoppedToneFallsToZeroWithin50Ms) {
  // The low tones leave the most in the DC blocker; stops land at several points of a cycle.
  for (const std::uint16_t divisor : std::array<std::uint16_t, 3>{1194, 13259, 65535}) {
    for (const int extra : {0, 101, 977, 1500}) {
      SCOPED_TRACE(testing::Message() << "divisor " << divisor << ", stopped at +" << extra);
      SpeakerSynth synth;
      synth.set_divisor(divisor);
      render(synth, kSettle + extra);
      synth.set_divisor(0);
      const auto out = render(synth, kRate);
      // Searched from the back, this is the last sample that is not zero, and its distance to rend
      // is its index plus one: index 2399 gives 2400, just allowed, and an all-zero second gives
      // 0.
      const auto last_sound =
          std::find_if(out.rbegin(), out.rend(), [](std::int16_t s) { return s != 0; });
      EXPECT_LE(std::distance(last_sound, out.rend()), kRate / 20);
    }
  }
}

// --- WAV files ---------------------------------------------------------------------------

class WavTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const {
    return (std::filesystem::path(testing::TempDir()) / ("speaker_" + name)).string();
  }

  static std::vector<unsigned char> bytes_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
    // Low byte first. The top byte is made unsigned before its shift, since as an int 0x80 or more
    // would reach the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  }
  static std::uint32_t u16(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
  }
};

TEST_F(WavTest, WritesAStandardHeaderAndReadsBackTheSamples) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 0x1234, -0x1234, 8192};
  struct Case {
    std::size_t count;
    int rate;
  };
  for (const Case c : {Case{samples.size(), 48000}, Case{3, 22050}, Case{0, 48000}}) {
    SCOPED_TRACE(testing::Message() << c.count << " samples at " << c.rate);
    const auto file = path("roundtrip.wav");
    const std::span<const std::int16_t> written(samples.data(), c.count);
    ASSERT_TRUE(host::write_wav(file, written, c.rate));

    const auto b = bytes_of(file);
    const auto data_size = static_cast<std::uint32_t>(2 * c.count);
    ASSERT_EQ(b.size(), 44 + data_size);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size: with 8 samples the file has 60
    // bytes and this says 52.
    EXPECT_EQ(u32(b, 4), 36 + data_size);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1u);  // PCM
    EXPECT_EQ(u16(b, 22), 1u);  // mono
    EXPECT_EQ(u32(b, 24), static_cast<std::uint32_t>(c.rate));
    EXPECT_EQ(u32(b, 28), static_cast<std::uint32_t>(2 * c.rate));
    EXPECT_EQ(u16(b, 32), 2u);
    EXPECT_EQ(u16(b, 34), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32(b, 40), data_size);
    // Only the longest case has these samples. They are checked raw because the round trip below
    // would also pass if writer and reader both swapped the bytes.
    if (c.count > 4) {
      EXPECT_EQ(u16(b, 44 + 2 * 4), 0x8000u);  // -32768, low byte first
      EXPECT_EQ(u16(b, 44 + 2 * 5), 0x1234u);
    }
    EXPECT_EQ(host::read_wav_samples(file), std::vector(written.begin(), written.end()));
  }
}

TEST_F(WavTest, ReportsAFileThatCannotBeWritten) {
  const std::vector<std::int16_t> samples(100, 7);
  // The fixture's prefix makes this speaker_no_such_dir, a folder that no test here creates, so
  // the file cannot be opened.
  EXPECT_FALSE(host::write_wav(path("no_such_dir/out.wav"), samples));
}

TEST_F(WavTest, ReaderSkipsOtherChunksAndRejectsOtherFormats) {
  // A LIST chunk of odd length (so padded) before the data, as other tools write them.
  const std::string list = std::string("LIST\x03\0\0\0abc\0", 12);
  // The lengths are given because the strings hold zero bytes, where a plain C string would end.
  // The RIFF size stays 0, so the samples must be found by the chunks' own sizes.
  std::string header = std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0", 24) +
                       std::string("\x80\xBB\0\0\0\x77\1\0\2\0\x10\0", 12);
  const auto file = path("chunks.wav");
  {
    std::ofstream out(file, std::ios::binary);
    out << header << list << std::string("data\4\0\0\0\x01\x02\xFF\xFF", 12);
  }
  // To get here the reader must skip the 3 bytes of LIST and their pad; without the pad it would
  // look for the next chunk one byte early.
  EXPECT_EQ(host::read_wav_samples(file), (std::vector<std::int16_t>{0x0201, -1}));

  header[22] = 2;  // stereo
  {
    std::ofstream out(file, std::ios::binary);
    out << header << std::string("data\4\0\0\0\x01\x02\xFF\xFF", 12);
  }
  EXPECT_TRUE(host::read_wav_samples(file).empty());
  {
    std::ofstream out(file, std::ios::binary);
    out << "not a sound file at all";
  }
  EXPECT_TRUE(host::read_wav_samples(file).empty());
  // A missing file gives the same empty result as a rejected one, so a caller cannot tell the two
  // apart.
  EXPECT_TRUE(host::read_wav_samples(path("missing.wav")).empty());
}

}  // namespace
