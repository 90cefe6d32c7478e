// Any text as the runner's --keys: parsed or refused with a message, never a crash, and a
// script made only of plain ASCII characters gives one key per character.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/runner/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const runner::KeyScriptResult r = runner::parse_key_script(script);
  if (!r.error.empty() && !r.keys.empty() && r.keys.size() > size) std::abort();
  if (r.error.empty() && r.keys.size() > size) std::abort();
  bool plain = true;
  for (char c : script) plain = plain && c >= 0x20 && c < 0x7F && c != '{';
  if (plain && (!r.error.empty() || r.keys.size() != size)) std::abort();
  return 0;
}
