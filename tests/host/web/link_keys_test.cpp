// A link's keys are the runner's: read as the runner reads --keys, written from the bytes the
// program read so that the runner, given them, reads the same bytes; a key whose reading saved
// the settings or started a program is left out with the byte read by its pause.

#include "host/web/link_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/runner/key_script.h"

namespace {

using host::KeyStroke;
using host::web::LinkRecorder;
using host::web::read_link_keys;

std::vector<KeyStroke> runner_keys(std::string_view script) {
  const runner::KeyScriptResult parsed = runner::parse_key_script(script);
  EXPECT_EQ(parsed.error, "") << script;
  std::vector<KeyStroke> keys;
  for (const host::ScriptedKey& k : parsed.keys) {
    if (!k.ctrl_break) keys.push_back(k.key);
  }
  return keys;
}

// The bytes read_key gives for the keystrokes: an extended key as 0 and its scan code.
std::vector<std::uint8_t> bytes_read(const std::vector<KeyStroke>& keys) {
  std::vector<std::uint8_t> bytes;
  for (const KeyStroke k : keys) {
    bytes.push_back(k.ascii);
    if (k.ascii == 0) bytes.push_back(k.scan);
  }
  return bytes;
}

TEST(LinkKeys, ALinkIsReadAsTheRunnerReadsItsKeys) {
  std::string every_name;
  for (const host::web::LinkKeyName& k : host::web::link_key_names()) {
    every_name += "{" + k.name + "}";
  }
  for (const std::string& script :
       {std::string("i"), std::string("0o1*n0+x9k"), std::string("éěÁ {x7B}{x00}{x0d}"),
        std::string("{up}{ctrl-break}{down}"), every_name}) {
    SCOPED_TRACE(script);
    const std::optional<std::vector<KeyStroke>> keys = read_link_keys(script);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, runner_keys(script));
  }
}

TEST(LinkKeys, KeysOutsideTheSyntaxOpenNoLink) {
  for (const char* script : {"{up", "{nokey}", "{x4}", "{xG0}", "{@100}i", "\xC5\xBE\xC5"}) {
    SCOPED_TRACE(script);
    EXPECT_FALSE(read_link_keys(script).has_value());
  }
}

TEST(LinkKeys, TheKeysReadAreWrittenSoThatTheRunnerReadsTheSameBytes) {
  std::string every_name;
  for (const host::web::LinkKeyName& k : host::web::link_key_names()) {
    every_name += "{" + k.name + "}";
  }
  struct Case {
    std::string typed;
    std::string link;
  };
  const Case cases[] = {
      {"i", "i"},
      {"0{up}{down}{down}", "0{up}{down}{down}"},
      {"é{x7B}{x01}{x0D} ", "é{x7B}{x01}{enter} "},
      {every_name, every_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LinkRecorder recorder;
    for (const std::uint8_t b : bytes_read(runner_keys(c.typed))) recorder.key_read(b);
    EXPECT_EQ(recorder.script(), c.link);
    EXPECT_EQ(bytes_read(runner_keys(recorder.script())), bytes_read(runner_keys(c.typed)));
  }
}

TEST(LinkKeys, AKeyThatSavedOrStartedAProgramIsLeftOutWithItsPause) {
  struct Case {
    const char* what;
    std::string before, effect_key, after;
    std::string link;
  };
  const Case cases[] = {
      {"a save, its pause ended by x", "n0", "+", "x9i", "n09i"},
      {"an install, its pause ended by an arrow, whose scan code the grid reads", "o", "Q", "{up}*",
       "oH*"},
      {"the pause not yet ended", "n0", "+", "", "n0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkRecorder recorder;
    for (const std::uint8_t b : bytes_read(runner_keys(c.before + c.effect_key))) {
      recorder.key_read(b);
    }
    recorder.effect();
    for (const std::uint8_t b : bytes_read(runner_keys(c.after))) recorder.key_read(b);
    EXPECT_EQ(recorder.script(), c.link);
  }
}

}  // namespace
