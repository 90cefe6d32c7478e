#pragma once
// The runner's key syntax: every character stands for itself (others than ASCII as their
// CP852 byte), and {name} names a key: {up} {f1} {alt-x} {ctrl-break} {x7B} and the like.
// {@MS} makes the keys after it (up to the next {@MS}) keys typed at virtual time MS.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"

namespace runner {

struct KeyScriptResult {
  std::vector<host::ScriptedKey> keys;  // pressed when the program asks for a key
  std::vector<host::TimedKey> timed;    // typed at their moments, in the order written
  std::string error;                    // empty when the script was understood
};

KeyScriptResult parse_key_script(std::string_view script);

}  // namespace runner
