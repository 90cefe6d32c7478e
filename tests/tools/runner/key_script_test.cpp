// The runner's key syntax.

#include "tools/runner/key_script.h"

#include <gtest/gtest.h>

namespace {

using host::ScriptedKey;

// Compares what the key parser returns with whole lists of expected keystrokes. typed and extended
// build those: a character with a zero scan code, or a zero character with a scan code, both with
// the break flag off. Keys before the first moment are expected in keys, later ones in timed, and
// a rejected script is known by its non-empty error.
ScriptedKey typed(std::uint8_t c) {
  return {{c, 0}, false};
}
ScriptedKey extended(std::uint8_t scan) {
  return {{0, scan}, false};
}

TEST(KeyScript, NamesAndCharactersGiveTheirKeystrokes) {
  // é is two bytes of UTF-8 but one keystroke, 0x82. {x00} and {ctrl-break} both carry a zero
  // character and scan code, so the flag alone tells them apart.
  const std::pair<const char*, std::vector<ScriptedKey>> cases[] = {
      {"aZ0*", {typed('a'), typed('Z'), typed('0'), typed('*')}},
      {"é", {typed(0x82)}},
      {"{up}{down}{left}{right}", {extended(0x48), extended(0x50), extended(0x4B), extended(0x4D)}},
      {"{home}{end}{pgup}{pgdn}{ins}{del}",
       {extended(0x47), extended(0x4F), extended(0x49), extended(0x51), extended(0x52),
        extended(0x53)}},
      {"{f1}{f8}{f10}{f11}{f12}",
       {extended(0x3B), extended(0x42), extended(0x44), extended(0x85), extended(0x86)}},
      {"{esc}{enter}{tab}{bs}",
       {{{0x1B, 0x01}, false},
        {{0x0D, 0x1C}, false},
        {{0x09, 0x0F}, false},
        {{0x08, 0x0E}, false}}},
      {"{alt-a}{alt-b}{alt-z}{alt-1}{alt-9}{alt-0}",
       {extended(0x1E), extended(0x30), extended(0x2C), extended(0x78), extended(0x80),
        extended(0x81)}},
      {"{alt-f1}{alt-f4}{alt-f10}", {extended(0x68), extended(0x6B), extended(0x71)}},
      {"{ctrl-break}", {{{}, true}}},
      {"{x7B}{x00}{xff}", {typed(0x7B), typed(0x00), typed(0xFF)}},
      {"", {}},
  };
  for (const auto& [script, keys] : cases) {
    const runner::KeyScriptResult r = runner::parse_key_script(script);
    EXPECT_EQ(r.error, "") << script;
    EXPECT_EQ(r.keys, keys) << script;
  }
}

// {@MS} makes the keys after it, up to the next {@MS}, keys typed at that moment.
TEST(KeyScript, KeysAfterAMomentAreTypedThen) {
  const runner::KeyScriptResult r =
      runner::parse_key_script("ab{@5000}c{enter}{@120}{ctrl-break}{@0}d");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.keys, (std::vector<ScriptedKey>{typed('a'), typed('b')}));
  // The moments stay in script order, 5000, 120, 0, and are not sorted; {@0} still puts its key
  // here and not in keys.
  const std::vector<host::TimedKey> timed = {
      {5000, typed('c')}, {5000, {{0x0D, 0x1C}, false}}, {120, {{}, true}}, {0, typed('d')}};
  EXPECT_EQ(r.timed, timed);
}

TEST(KeyScript, MistakesAreReported) {
  // {f0} and {f13} lie just outside f1 to f12.
  for (const char* script : {"{up", "{nothing}", "{x7}", "{xZZ}", "{f0}", "{f13}", "{alt-}", "\xff",
                             "€", "{}", "{@}", "{@5s}", "{@-1}", "{@1234567890123}"}) {
    EXPECT_NE(runner::parse_key_script(script).error, "") << script;
  }
}

}  // namespace
