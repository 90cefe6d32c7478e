// plamen-headless: runs the magazine without a window, on a virtual clock, with keys from the
// command line, and writes the screen, the trace and the speaker's sound on request.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "host/png/png_writer.h"
#include "host/speaker/wav_writer.h"
#include "tools/runner/key_script.h"
#include "tools/runner/runner.h"

namespace {

constexpr int kUsageError = 64;
constexpr int kOutputError = 74;

int usage(const std::string& problem) {
  std::cerr << "plamen-headless: " << problem << "\n"
            << "usage: plamen-headless [--dir DIR] [--keys KEYS] [--screenshot FILE]"
               " [--trace FILE] [--wav FILE] [--until MS]\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  runner::RunOptions options;
  options.echo_console = true;
  options.trace = false;
  std::string screenshot, trace_file, wav_file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return usage("missing value after " + std::string(arg));
    const std::string value = argv[++i];
    if (arg == "--dir") {
      options.dir = value;
    } else if (arg == "--keys") {
      runner::KeyScriptResult parsed = runner::parse_key_script(value);
      if (!parsed.error.empty()) return usage(parsed.error);
      options.keys.insert(options.keys.end(), parsed.keys.begin(), parsed.keys.end());
    } else if (arg == "--screenshot") {
      screenshot = value;
    } else if (arg == "--trace") {
      trace_file = value;
      options.trace = true;
    } else if (arg == "--wav") {
      wav_file = value;
      options.record_audio = true;
    } else if (arg == "--until") {
      try {
        std::size_t used = 0;
        options.until_ms = std::stoull(value, &used);
        if (used != value.size()) return usage("--until takes milliseconds");
      } catch (const std::exception&) {
        return usage("--until takes milliseconds");
      }
    } else {
      return usage("unknown option " + std::string(arg));
    }
  }
  const std::filesystem::path start = std::filesystem::current_path();
  const auto out_path = [&](const std::string& f) { return (start / f).string(); };
  runner::RunResult result;
  try {
    result = runner::run_headless(options);
  } catch (const std::filesystem::filesystem_error& e) {
    return usage(e.what());
  }
  int status = result.exit_status();
  if (!screenshot.empty() && !host::write_indexed_png(out_path(screenshot), result.frame)) {
    std::cerr << "plamen-headless: cannot write " << screenshot << "\n";
    status = kOutputError;
  }
  if (!trace_file.empty()) {
    std::ofstream out(out_path(trace_file), std::ios::binary | std::ios::trunc);
    for (const std::string& line : result.trace) out << line << '\n';
    if (!out) {
      std::cerr << "plamen-headless: cannot write " << trace_file << "\n";
      status = kOutputError;
    }
  }
  if (!wav_file.empty() && !host::write_wav(out_path(wav_file), result.audio)) {
    std::cerr << "plamen-headless: cannot write " << wav_file << "\n";
    status = kOutputError;
  }
  return status;
}
