/*
 * Reads and writes the settings integer through the host's storage. The reading and writing flags
 * record which open succeeded, and an integer read or write without its flag fails with a disk
 * error instead of reaching storage. Reading passes bytes from the ahead buffer through read_token
 * to convert_integer_token, the same path read_integer_text uses for bytes in memory. Each step
 * overwrites io_result, so a caller must run io_check before the next step or lose the error.
 */
#include "screen/dos/settings_file.h"

#include <array>
#include <string>

#include "screen/dos/io_check.h"
#include "screen/dos/machine.h"

namespace screen {

namespace {

// Only this many characters of a token are converted.
constexpr std::size_t kTokenLimit = 32;
constexpr int kEndOfFile = 0x1A;

host::Storage& storage() {
  return machine().host.storage();
}

SettingsFileState& open_settings() {
  return machine().settings_file;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the first token from next(), which gives a byte, -1 at the end or -2 on a read error.
template <typename Next>
IntegerRead read_token(Next next, int& read_error) {
  read_error = 0;
  int c = next();
  while (c >= 0 && c <= 0x20 && c != kEndOfFile) c = next();
  std::string token;
  while (c > 0x20 && c != kEndOfFile) {
    // Characters past the limit are still consumed, so the rest of a long token is not taken for
    // the next one.
    if (token.size() < kTokenLimit) token += static_cast<char>(c);
    c = next();
  }
  // A read error discards even a token already begun; the caller must look at read_error before
  // the result.
  if (c == -2) {
    read_error = kErrDiskRead;
    return {};
  }
  // Blank input counts as the number 0 without an error, unlike a lone sign, which gives 106.
  if (token.empty()) return {};
  return convert_integer_token(token);
}

}  // namespace

IntegerRead convert_integer_token(std::string_view token) {
  constexpr IntegerRead kNotANumber{kErrInvalidNumber, 0};
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i < token.size() && token[i] == '$') {
    ++i;
    if (i == token.size()) return kNotANumber;
    std::uint64_t u = 0;
    for (; i < token.size(); ++i) {
      const int d = hex_digit(token[i]);
      if (d < 0) return kNotANumber;
      u = u * 16 + static_cast<std::uint64_t>(d);
      // Checked after every digit, so u cannot overflow however many digits follow; leading zeros
      // do no harm.
      if (u > 0xFFFFFFFFu) return kNotANumber;
    }
    // Hexadecimal gives the 32-bit pattern, so $FFFFFFFF is -1.
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
    // Negating as unsigned avoids signed overflow: -$1 gives -1, and -$80000000 stays -2147483648.
    return {0, negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v};
  }
  if (i == token.size()) return kNotANumber;
  std::int64_t v = 0;
  // The negative range is one larger: -2147483648 is accepted, 2147483648 gives 106.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return kNotANumber;
    v = v * 10 + (token[i] - '0');
    if (v > limit) return kNotANumber;
  }
  return {0, static_cast<std::int32_t>(negative ? -v : v)};
}

IntegerRead read_integer_text(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  int read_error = 0;
  return read_token([&] { return pos < bytes.size() ? bytes[pos++] : -1; }, read_error);
}

void settings_open_read() {
  // Also drops bytes read ahead from an earlier opening.
  open_settings() = {};
  const int e = storage().open_read(kSettingsFileName);
  open_settings().reading = e == 0;
  machine().io_result = e == 0 ? 0 : dos_error_for_read(e);
}

std::int32_t settings_read_integer() {
  if (!open_settings().reading) {
    machine().io_result = kErrDiskRead;
    return 0;
  }
  int error = 0;
  int read_error = 0;
  SettingsFileState& f = open_settings();
  const IntegerRead r = read_token(
      [&] {
        if (f.ahead_pos == f.ahead_size) {
          f.ahead_pos = 0;
          error = storage().read(f.ahead, f.ahead_size);
          // The lambda can return only -2, so the host's errno travels in error and is translated
          // after read_token returns.
          if (error != 0) return -2;
          if (f.ahead_size == 0) return -1;
        }
        return static_cast<int>(f.ahead[f.ahead_pos++]);
      },
      read_error);
  if (read_error != 0) {
    machine().io_result = dos_error_for_read(error);
    return 0;
  }
  machine().io_result = r.error;
  return r.value;
}

void settings_close_read() {
  const int e = storage().close_read();
  open_settings() = {};
  machine().io_result = e != 0 ? dos_error_for_read(e) : 0;
}

void settings_rewrite() {
  open_settings() = {};
  const int e = storage().create(kSettingsFileName);
  open_settings().writing = e == 0;
  machine().io_result = e == 0 ? 0 : dos_error_for_write(e);
}

void settings_write_integer(std::int16_t value) {
  if (!open_settings().writing) {
    machine().io_result = kErrDiskWrite;
    return;
  }
  const std::string text = std::to_string(value) + "\r\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const int e = storage().write({bytes, text.size()});
  // A failed write clears the flag, so settings_close_write reports 101 and never commits the
  // incomplete file.
  if (e != 0) open_settings().writing = false;
  machine().io_result = e == 0 ? 0 : dos_error_for_write(e);
}

void settings_close_write() {
  if (!open_settings().writing) {
    machine().io_result = kErrDiskWrite;
    return;
  }
  // Cleared before the commit, so a second close cannot commit again, even after a failure.
  open_settings().writing = false;
  const int e = storage().commit();
  machine().io_result = e == 0 ? 0 : dos_error_for_write(e);
}

}  // namespace screen
