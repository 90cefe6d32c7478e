// Any bytes from a terminal, cut into two reads where the first byte says: decoded without a
// crash or an overflow, into no more keys than bytes, and into the same keys as in one read.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/terminal/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<host::terminal::TerminalKey> whole =
      host::terminal::decode_terminal_keys(bytes);
  if (whole.size() > bytes.size()) std::abort();

  const std::size_t cut = data[0] % (bytes.size() + 1);
  host::terminal::TerminalKeyDecoder decoder;
  std::vector<host::terminal::TerminalKey> split = decoder.feed(bytes.substr(0, cut));
  for (const auto& key : decoder.feed(bytes.substr(cut))) split.push_back(key);
  for (const auto& key : decoder.flush()) split.push_back(key);
  if (split != whole || decoder.holding()) std::abort();
  return 0;
}
