// The WAVE file written as the sound comes: it stops at the most its sizes can say, as it
// writes, and stays a valid file of that length.

#include "host/speaker/wav_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/program_dir.h"

namespace {

TEST(WavStream, StopsAtItsLimitAsItWrites) {
  test_support::ProgramDir dir;
  const std::string path = (dir / "f.wav").string();
  host::WavStream wav;
  ASSERT_TRUE(wav.open(path, 48000, 60));
  const std::vector<std::int16_t> piece(50, 1000);
  wav.append(piece);
  EXPECT_FALSE(wav.full());
  wav.append(piece);
  wav.append(piece);
  EXPECT_TRUE(wav.full());
  EXPECT_EQ(wav.samples(), 60u);
  EXPECT_FALSE(wav.finish()) << "a sound cut short is said";
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 2 * 60);
  EXPECT_EQ(host::read_wav_samples(path), std::vector<std::int16_t>(60, 1000));
  // The true limit: a 32-bit size for the whole file, at 48 kHz a little over 12 hours.
  EXPECT_EQ(host::wav_longest_ms(), 44739242u);
  EXPECT_LE(host::wav_longest_ms() * 48 * 2 + 44, 0xFFFFFFFFull);
}

}  // namespace
