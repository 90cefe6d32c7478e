#include "host/speaker/wav_writer.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace host {

namespace {

constexpr std::size_t kHeaderSize = 44;

void put_u16(std::vector<char>& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put_u32(std::vector<char>& out, std::uint32_t value) {
  put_u16(out, value & 0xFFFF);
  put_u16(out, value >> 16);
}

void put_tag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::uint32_t get_u16(const std::vector<char>& in, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + 1])) << 8;
}

std::uint32_t get_u32(const std::vector<char>& in, std::size_t at) {
  return get_u16(in, at) | get_u16(in, at + 2) << 16;
}

bool has_tag(const std::vector<char>& in, std::size_t at, const char* tag) {
  return std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int sample_rate) {
  constexpr std::size_t kLargest = std::numeric_limits<std::uint32_t>::max() - kHeaderSize;
  if (sample_rate <= 0 || samples.size() > kLargest / 2) return false;
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sample_rate);

  std::vector<char> file;
  file.reserve(kHeaderSize + data_size);
  put_tag(file, "RIFF");
  put_u32(file, 36 + data_size);
  put_tag(file, "WAVE");
  put_tag(file, "fmt ");
  put_u32(file, 16);        // size of the format block
  put_u16(file, 1);         // PCM
  put_u16(file, 1);         // mono
  put_u32(file, rate);      // samples per second
  put_u32(file, rate * 2);  // bytes per second
  put_u16(file, 2);         // bytes per sample
  put_u16(file, 16);        // bits per sample
  put_tag(file, "data");
  put_u32(file, data_size);
  for (std::int16_t sample : samples) put_u16(file, static_cast<std::uint16_t>(sample));

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.close();
  return !out.fail();
}

std::vector<std::int16_t> read_wav_samples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::vector<char> file{std::istreambuf_iterator<char>(in), {}};
  if (file.size() < 12 || !has_tag(file, 0, "RIFF") || !has_tag(file, 8, "WAVE")) return {};

  bool pcm16_mono = false;
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::size_t size = get_u32(file, at + 4);
    const std::size_t body = at + 8;
    if (size > file.size() - body) return {};
    if (has_tag(file, at, "fmt ") && size >= 16) {
      pcm16_mono = get_u16(file, body) == 1 && get_u16(file, body + 2) == 1 &&
                   get_u16(file, body + 14) == 16;
    } else if (has_tag(file, at, "data")) {
      if (!pcm16_mono) return {};
      std::vector<std::int16_t> samples(size / 2);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(get_u16(file, body + 2 * i));
      }
      return samples;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return {};
}

}  // namespace host
