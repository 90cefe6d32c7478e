#include "screen/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "screen/dos_path.h"
#include "screen/io_check.h"

namespace screen {

namespace fs = std::filesystem;

std::function<int(FileStep)> file_fault_injector;

namespace {

// Only this many characters of a token are converted.
constexpr std::size_t kTokenLimit = 32;
constexpr int kEndOfFile = 0x1A;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The one file the program has open at a time, and the name of the file being written.
File open_file;
fs::path write_target;
fs::path write_temp;

int injected(FileStep step) {
  return file_fault_injector ? file_fault_injector(step) : 0;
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
    if (token.size() < kTokenLimit) token += static_cast<char>(c);
    c = next();
  }
  if (c == -2) {
    read_error = kErrDiskRead;
    return {};
  }
  if (token.empty()) return {};
  return convert_integer_token(token);
}

void discard_temp() {
  open_file.reset();
  std::error_code ec;
  if (!write_temp.empty()) fs::remove(write_temp, ec);
  write_temp.clear();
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
      if (u > 0xFFFFFFFFu) return kNotANumber;
    }
    // Hexadecimal gives the 32-bit pattern, so $FFFFFFFF is -1.
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
    return {0, negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v};
  }
  if (i == token.size()) return kNotANumber;
  std::int64_t v = 0;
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
  open_file.reset();
  if (const int e = injected(FileStep::kOpenRead)) {
    io_result = dos_error_for_read(e);
    return;
  }
  const fs::path path = resolve_dos_name(fs::path(), kSettingsFileName);
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    io_result = kErrAccessDenied;
    return;
  }
  errno = 0;
  open_file.reset(std::fopen(path.c_str(), "rb"));
  io_result = open_file ? 0 : dos_error_for_read(errno);
}

std::int32_t settings_read_integer() {
  if (!open_file) {
    io_result = kErrDiskRead;
    return 0;
  }
  const int fault = injected(FileStep::kRead);
  std::FILE* f = open_file.get();
  int read_error = 0;
  const IntegerRead r = read_token(
      [&] {
        if (fault != 0) return -2;
        const int c = std::getc(f);
        if (c == EOF) return std::ferror(f) ? -2 : -1;
        return c;
      },
      read_error);
  if (read_error != 0) {
    io_result = fault != 0 ? dos_error_for_read(fault) : kErrDiskRead;
    return 0;
  }
  io_result = r.error;
  return r.value;
}

void settings_close_read() {
  const int e = injected(FileStep::kCloseRead);
  open_file.reset();
  io_result = e != 0 ? dos_error_for_read(e) : 0;
}

void settings_rewrite() {
  discard_temp();
  write_target = resolve_dos_name(fs::path(), kSettingsFileName);
  if (const int e = injected(FileStep::kCreate)) {
    io_result = dos_error_for_write(e);
    return;
  }
  std::error_code ec;
  const fs::file_status st = fs::status(write_target, ec);
  if (fs::exists(st)) {
    constexpr auto kWriteBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A file without any write permission is read-only, as the DOS attribute made it.
    if (fs::is_directory(st) || (st.permissions() & kWriteBits) == fs::perms::none) {
      io_result = kErrAccessDenied;
      return;
    }
  }
  write_temp = write_target;
  write_temp += ".tmp";
  errno = 0;
  open_file.reset(std::fopen(write_temp.c_str(), "wb"));
  if (!open_file) {
    io_result = dos_error_for_write(errno);
    write_temp.clear();
    return;
  }
  io_result = 0;
}

void settings_write_integer(std::int16_t value) {
  if (!open_file) {
    io_result = kErrDiskWrite;
    return;
  }
  const std::string text = std::to_string(value) + "\r\n";
  int e = injected(FileStep::kWrite);
  if (e == 0) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), open_file.get()) != text.size()) {
      e = errno != 0 ? errno : EIO;
    }
  }
  if (e != 0) {
    discard_temp();
    io_result = dos_error_for_write(e);
    return;
  }
  io_result = 0;
}

void settings_close_write() {
  if (!open_file) {
    io_result = kErrDiskWrite;
    return;
  }
  int e = injected(FileStep::kCloseWrite);
  if (e == 0) {
    errno = 0;
    if (std::fflush(open_file.get()) != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    errno = 0;
    const int closed = std::fclose(open_file.release());
    if (closed != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    std::error_code ec;
    fs::rename(write_temp, write_target, ec);
    if (ec) e = ec.value();
  }
  if (e != 0) {
    discard_temp();
    io_result = dos_error_for_write(e);
    return;
  }
  write_temp.clear();
  io_result = 0;
}

}  // namespace screen
