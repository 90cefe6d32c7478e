// Typed text as CP852 bytes: what the window's text input and the page's key presses deliver.

#include "host/keyboard/cp852_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cp852_table.h"

namespace {

TEST(TypedText, BecomesCp852AndDropsWhatItLacks) {
  struct TextCase {
    std::string utf8;
    std::vector<std::uint8_t> bytes;
  };
  const TextCase cases[] = {
      {"a", {0x61}},
      {"Zz~", {0x5A, 0x7A, 0x7E}},
      {"é", {0x82}},
      {"á", {0xA0}},
      {"ě", {0xD8}},
      {"č", {0x9F}},
      {"Ž", {0xA6}},
      {"\u00A0", {0xFF}},
      {"░", {0xB0}},
      {"a€b", {0x61, 0x62}},  // no CP852 code
      {"ñ", {}},              // neither
      {"x\U0001F600y", {0x78, 0x79}},
      {"\x01\x7F", {}},       // control characters
      {"\xE9t\xC3", {0x74}},  // a Latin-1 byte and a cut sequence
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(host::keyboard::cp852_from_utf8(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(TypedText, EveryCp852CharacterTypesItsOwnCode) {
  for (std::size_t i = 0; i < host::kCp852High.size(); ++i) {
    EXPECT_EQ(host::keyboard::cp852_from_unicode(host::kCp852High[i]), 0x80 + i)
        << std::hex << static_cast<std::uint32_t>(host::kCp852High[i]);
  }
}

}  // namespace
