#pragma once
// Recordings of the speaker: 16-bit mono PCM in a plain RIFF/WAVE file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

// Writes the samples as a 44-byte-header WAVE file. Returns false when the file cannot be
// written in full.
bool write_wav(const std::string& path, std::span<const std::int16_t> samples,
               int sample_rate = 48000);

// The samples of a 16-bit mono PCM WAVE file, or nothing when the file is not one.
std::vector<std::int16_t> read_wav_samples(const std::string& path);

}  // namespace host
