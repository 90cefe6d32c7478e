#pragma once
// Runs the program headless, in-process: in a folder, with scripted keys, on a virtual clock,
// and hands back how it ended, the screen, the trace and the speaker's samples.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/framebuffer.h"
#include "host/headless/headless_host.h"
#include "screen/toolkit/globals.h"

namespace runner {

// What the host is asked (its folder, the time limit, the trace and sound outlets), and the
// keys typed. Every field of the host's options is the runner's as it stands.
struct RunOptions : host::HeadlessOptions {
  std::vector<host::ScriptedKey> keys;
  std::vector<host::TimedKey> timed_keys;  // typed at their moments of virtual time
  // Host failures of the file steps, for tests: returns an errno to fail a step with.
  std::function<int(host::FileStep)> file_faults;
};

struct RunResult {
  enum class Stop { kHalt, kIdle, kUntil };
  Stop stop = Stop::kIdle;
  int exit_code = 0;               // the program's, when it ended
  std::uint64_t end_ms = 0;        // virtual time when the run stopped
  host::Framebuffer frame;         // the screen when the run stopped
  screen::ProgramGlobals globals;  // the program's globals when the run stopped
  std::vector<std::string> trace;
  std::vector<std::int16_t> audio;
  std::string console;        // what the program wrote to the text screen
  std::size_t keys_left = 0;  // scripted keys the program did not ask for
  int exit_status() const { return stop == Stop::kHalt ? exit_code : 0; }
};

RunResult run_headless(const RunOptions& options);

}  // namespace runner
