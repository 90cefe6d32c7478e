#pragma once
// Recordings of the speaker: 16-bit mono PCM in a plain RIFF/WAVE file.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace host {

// The most samples a WAVE file holds: its sizes are 32-bit, the whole file under 4 GiB.
inline constexpr std::uint64_t kWavLongestSamples = (0xFFFFFFFFull - 44) / 2;
// The longest sound a WAVE file holds at the rate given, in whole milliseconds.
constexpr std::uint64_t wav_longest_ms(std::uint64_t sample_rate = 48000) {
  return kWavLongestSamples * 1000 / sample_rate;
}

// A WAVE file written as the samples come: the header first, the samples appended, the sizes
// in the header filled in at the end, so a recording of any length takes no memory.
class WavStream {
 public:
  // Creates the file, to hold at most longest samples; false when it cannot be written.
  bool open(const std::string& path, int sample_rate = 48000,
            std::uint64_t longest = kWavLongestSamples);
  // Appends the samples; those past what a WAVE file holds are dropped, and the file is full.
  void append(std::span<const std::int16_t> samples);
  // Fills in the sizes and closes the file; false when anything could not be written or the
  // file was full (it then holds the sound up to its limit).
  bool finish();
  std::uint64_t samples() const { return samples_; }
  bool full() const { return full_; }

 private:
  std::ofstream out_;
  std::uint32_t rate_ = 48000;
  std::uint64_t samples_ = 0;
  std::uint64_t longest_ = kWavLongestSamples;
  bool full_ = false;
};

// Writes the samples as a 44-byte-header WAVE file. Returns false when the file cannot be
// written in full.
bool write_wav(const std::string& path, std::span<const std::int16_t> samples,
               int sample_rate = 48000);

// The samples of a 16-bit mono PCM WAVE file, or nothing when the file is not one.
std::vector<std::int16_t> read_wav_samples(const std::string& path);

}  // namespace host
