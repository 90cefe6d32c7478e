/*
 * Writes and reads mono 16-bit WAVE files byte by byte, so the host's own byte order does not
 * matter. A stream goes through open, append and finish in that order: the header is first written
 * with zero sizes, then overwritten once the sample count is known. The reader walks the chunks
 * and gives an empty result for a bad file as well as for one without samples.
 */
#include "host/speaker/wav_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace host {

namespace {

// 12 bytes up to the WAVE tag, 24 of format chunk and 8 of data chunk head.
constexpr std::size_t kHeaderSize = 44;

// Low byte first: 0x1234 is stored as 34 12.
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

// Plain char may be signed, so each byte passes through unsigned char; otherwise 0xFF would widen
// with all its upper bits set. The caller makes sure that both bytes are inside the file.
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

// The 44-byte header of a file holding data_size bytes of samples.
std::vector<char> wav_header(std::uint32_t data_size, std::uint32_t rate) {
  std::vector<char> header;
  header.reserve(kHeaderSize);
  put_tag(header, "RIFF");
  // This size leaves out the tag and itself, 8 of the 44 header bytes.
  put_u32(header, 36 + data_size);
  put_tag(header, "WAVE");
  put_tag(header, "fmt ");
  put_u32(header, 16);        // size of the format block
  put_u16(header, 1);         // PCM
  put_u16(header, 1);         // mono
  put_u32(header, rate);      // samples per second
  put_u32(header, rate * 2);  // bytes per second
  put_u16(header, 2);         // bytes per sample
  put_u16(header, 16);        // bits per sample
  put_tag(header, "data");
  put_u32(header, data_size);
  return header;
}

}  // namespace

bool WavStream::open(const std::string& path, int sample_rate, std::uint64_t longest) {
  if (sample_rate <= 0) return false;
  longest_ = std::min(longest, kWavLongestSamples);
  rate_ = static_cast<std::uint32_t>(sample_rate);
  samples_ = 0;
  full_ = false;
  out_.open(path, std::ios::binary | std::ios::trunc);
  const std::vector<char> header = wav_header(0, rate_);
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  return out_.good();
}

void WavStream::append(std::span<const std::int16_t> samples) {
  // samples_ never passes longest_, so the subtraction cannot wrap. With room for 10 and 8
  // written, a block of 5 is cut to 2 and marks the file full; a block of exactly 2 does not.
  if (samples.size() > longest_ - samples_) {
    samples = samples.first(static_cast<std::size_t>(longest_ - samples_));
    full_ = true;
  }
  std::vector<char> bytes;
  bytes.reserve(samples.size() * 2);
  for (std::int16_t sample : samples) put_u16(bytes, static_cast<std::uint16_t>(sample));
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  samples_ += samples.size();
}

bool WavStream::finish() {
  // The limit on samples keeps this in 32 bits: 2147483625 samples make 4294967250 bytes, and the
  // 36 added in the header still fit.
  const std::vector<char> header = wav_header(static_cast<std::uint32_t>(samples_ * 2), rate_);
  out_.seekp(0);
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  // Closing flushes what is buffered, so the stream is tested only afterwards.
  out_.close();
  return !full_ && !out_.fail();
}

bool write_wav(const std::string& path, std::span<const std::int16_t> samples, int sample_rate) {
  WavStream stream;
  if (!stream.open(path, sample_rate)) return false;
  stream.append(samples);
  return stream.finish();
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
    // Compared by subtraction, which cannot wrap since the loop condition keeps body within the
    // file. A chunk that claims more than is left rejects the whole file.
    if (size > file.size() - body) return {};
    if (has_tag(file, at, "fmt ") && size >= 16) {
      pcm16_mono = get_u16(file, body) == 1 && get_u16(file, body + 2) == 1 &&
                   get_u16(file, body + 14) == 16;
    } else if (has_tag(file, at, "data")) {
      // The format chunk has to come before the data.
      if (!pcm16_mono) return {};
      std::vector<std::int16_t> samples(size / 2);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(get_u16(file, body + 2 * i));
      }
      return samples;
    }
    // A chunk of 5 bytes is stepped over as 6.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return {};
}

}  // namespace host
