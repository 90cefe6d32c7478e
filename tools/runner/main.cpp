// plamen-headless: runs the magazine without a window, on a virtual clock, with keys from the
// command line, and writes the screen, its text, the trace and the speaker's sound on request.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/fd.h"
#include "host/files/plain_file.h"
#include "host/files/shown_name.h"
#include "host/help_option.h"
#include "host/png/png_writer.h"
#include "host/speaker/wav_writer.h"
#include "host/text_lines.h"
#include "tools/runner/folder_check.h"
#include "tools/runner/key_script.h"
#include "tools/runner/picture.h"
#include "tools/runner/runner.h"

namespace {

constexpr int kUsageError = 64;
constexpr int kOutputError = 74;

// Every option takes a value.
constexpr std::string_view kOptions[] = {"--dir",  "--keys",  "--keys-file",  "--screenshot",
                                         "--crop", "--scale", "--text",       "--trace",
                                         "--wav",  "--until", "--child-limit"};

bool known_option(std::string_view arg) {
  for (const std::string_view option : kOptions) {
    if (arg == option) return true;
  }
  return false;
}

constexpr std::string_view kUsage =
    "usage: plamen-headless [--dir DIR] [--keys KEYS] [--keys-file FILE]"
    " [--screenshot FILE] [--crop X,Y,W,H] [--scale N] [--text FILE] [--trace FILE]"
    " [--wav FILE] [--until MS] [--child-limit SECONDS]";

// One line on standard error: what was wrong, then how the runner is called. What the line
// echoes of the command line (a folder, a file name, an option) shows its control bytes and
// invisible characters escaped, so that it cannot drive the terminal or break the line.
int usage(const std::string& problem) {
  std::cerr << "plamen-headless: " << host::shown_name(problem) << "; " << kUsage << "\n";
  return kUsageError;
}

// A plain line on standard error, after whatever the program wrote to standard output; escaped
// as usage() escapes its line.
void say(const std::string& message) {
  std::cout.flush();
  std::cerr << "plamen-headless: " << host::shown_name(message) << "\n";
}

// Says that an output file cannot be written; the runner's status for it.
int cannot_write(const std::string& file) {
  say("cannot write " + file);
  return kOutputError;
}

// A whole number: plain decimal digits, nothing else, at most 2^64 - 1.
std::optional<std::uint64_t> parse_whole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || __builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, static_cast<unsigned>(c - '0'), &value)) {
      return std::nullopt;
    }
  }
  return value;
}

// A whole decimal number of at most 6 digits without sign or anything after it.
std::optional<int> parse_count(std::string_view text) {
  if (text.size() > 6) return std::nullopt;
  const std::optional<std::uint64_t> value = parse_whole(text);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// X,Y,W,H: a rectangle that lies wholly on the screen.
std::optional<runner::Rect> parse_crop(std::string_view text) {
  std::vector<int> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    const std::optional<int> value = parse_count(text.substr(start, comma - start));
    if (!value) return std::nullopt;
    fields.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 4) return std::nullopt;
  const runner::Rect rect{fields[0], fields[1], fields[2], fields[3]};
  if (!runner::fits(rect, host::kScreenWidth, host::kScreenHeight)) return std::nullopt;
  return rect;
}

// The keys of a script file, a plain file of at most kKeyFileLimit bytes; its line ends only
// divide the script into lines. Nothing, with the reason in problem, when it cannot be read.
constexpr std::size_t kKeyFileLimit = 1024 * 1024;

std::optional<std::string> read_key_file(const std::string& path, std::string& problem) {
  const host::OpenedFile file = host::open_plain_file(path);
  if (file.fd < 0) {
    problem = file.not_plain ? "is not a plain file" : std::strerror(file.error);
    return std::nullopt;
  }
  const host::Fd fd(file.fd);
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kKeyFileLimit) {
      problem = "is larger than 1 MiB";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  std::string script;
  for (const char c : bytes) {
    if (c != '\n' && c != '\r') script += c;
  }
  return script;
}

// With a WAVE file to write, a run that would go on past what it holds is refused before it
// starts: the time limit, or a key typed after that.
std::string past_wav_limit(const runner::RunOptions& options) {
  const std::uint64_t longest = host::wav_longest_ms();
  const std::string limit = "a WAVE file holds at most " + std::to_string(longest) + " ms";
  if (options.until_ms && *options.until_ms > longest) {
    return "--until " + std::to_string(*options.until_ms) + " with --wav: " + limit;
  }
  for (const host::TimedKey& key : options.timed_keys) {
    if (key.at_ms > longest) {
      return "a key typed at " + std::to_string(key.at_ms) + " ms with --wav: " + limit;
    }
  }
  return {};
}

bool add_keys(runner::RunOptions& options, std::string_view script, std::string& error) {
  runner::KeyScriptResult parsed = runner::parse_key_script(script);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return false;
  }
  options.keys.insert(options.keys.end(), parsed.keys.begin(), parsed.keys.end());
  options.timed_keys.insert(options.timed_keys.end(), parsed.timed.begin(), parsed.timed.end());
  return true;
}

// The screen when the run stopped, cut and enlarged as asked.
bool write_screenshot(const std::string& path, const host::Framebuffer& frame,
                      const std::optional<runner::Rect>& crop, int scale) {
  runner::Picture picture = runner::picture_of(frame);
  if (crop) picture = runner::crop(picture, *crop);
  if (scale != 1) picture = runner::scale(picture, scale);
  return host::write_indexed_png(host::linked_png(), path, picture.indexed());
}

}  // namespace

int main(int argc, char** argv) {
  runner::RunOptions options;
  options.echo_console = true;
  options.trace = {};
  std::string screenshot, text_file, trace_file, wav_file;
  std::optional<runner::Rect> crop;
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (host::asks_for_help(arg)) {
      std::cout << kUsage << "\n";
      return 0;
    }
    if (!known_option(arg)) return usage("unknown option " + std::string(arg));
    if (i + 1 >= argc) return usage("missing value after " + std::string(arg));
    const std::string value = argv[++i];
    if (arg == "--dir") {
      options.folder = value;
    } else if (arg == "--keys") {
      std::string error;
      if (!add_keys(options, value, error)) return usage(error);
    } else if (arg == "--keys-file") {
      std::string problem;
      const std::optional<std::string> script = read_key_file(value, problem);
      if (!script) return usage("cannot read the key file " + value + ": it " + problem);
      std::string error;
      if (!add_keys(options, *script, error)) return usage(error);
    } else if (arg == "--child-limit") {
      const std::optional<int> seconds = parse_count(value);
      if (!seconds || *seconds < 1) return usage("--child-limit takes whole seconds from 1");
      options.child_limit_s = static_cast<unsigned>(*seconds);
    } else if (arg == "--screenshot") {
      screenshot = value;
    } else if (arg == "--text") {
      text_file = value;
    } else if (arg == "--crop") {
      crop = parse_crop(value);
      if (!crop) return usage("--crop takes X,Y,W,H of a rectangle inside the 640x480 screen");
    } else if (arg == "--scale") {
      const std::optional<int> factor = parse_count(value);
      if (!factor || *factor < 1 || *factor > runner::kMaxScale) {
        return usage("--scale takes a whole factor from 1 to 16");
      }
      scale = *factor;
    } else if (arg == "--trace") {
      trace_file = value;
    } else if (arg == "--wav") {
      wav_file = value;
    } else if (arg == "--until") {
      options.until_ms = parse_whole(value);
      if (!options.until_ms) return usage("--until takes milliseconds");
    } else {
      return usage("unknown option " + std::string(arg));
    }
  }
  if (!wav_file.empty()) {
    if (const std::string problem = past_wav_limit(options); !problem.empty()) {
      return usage(problem);
    }
  }
  if (!options.folder.empty()) {
    const std::string problem = runner::folder_problem(options.folder);
    if (!problem.empty()) {
      say(problem);
      return kUsageError;
    }
  }
  const std::filesystem::path start = std::filesystem::current_path();
  const auto out_path = [&](const std::string& f) { return (start / f).string(); };
  // The trace and the sound are written as the run goes, so that neither grows in memory.
  std::ofstream trace_out;
  host::WavStream wav_out;
  if (!trace_file.empty()) {
    trace_out.open(out_path(trace_file), std::ios::binary | std::ios::trunc);
    if (!trace_out) return cannot_write(trace_file);
    options.trace = host::TraceOutlet::lines_to(trace_out);
  }
  if (!wav_file.empty()) {
    if (!wav_out.open(out_path(wav_file))) return cannot_write(wav_file);
    options.audio_out = &wav_out;
  }
  runner::RunResult result;
  try {
    result = runner::run_headless(options);
  } catch (const std::filesystem::filesystem_error& e) {
    return usage(e.what());
  }
  int status = result.exit_status();
  if (result.stop == runner::RunResult::Stop::kHalt) {
    const std::string why = runner::explain_exit(options.folder, result.exit_code);
    if (!why.empty()) say(why);
  }
  if (!screenshot.empty() && !write_screenshot(out_path(screenshot), result.frame, crop, scale)) {
    status = cannot_write(screenshot);
  }
  if (!text_file.empty()) {
    std::ofstream out(out_path(text_file), std::ios::binary | std::ios::trunc);
    out << host::text_lines(result.frame);
    if (!out) {
      status = cannot_write(text_file);
    }
  }
  if (!trace_file.empty()) {
    trace_out.close();
    if (!trace_out) {
      status = cannot_write(trace_file);
    }
  }
  if (!wav_file.empty() && !wav_out.finish()) {
    if (wav_out.full()) {
      say(wav_file + " holds only the first " + std::to_string(host::wav_longest_ms()) +
          " ms of the sound: a WAVE file holds no more");
      status = kOutputError;
    } else {
      status = cannot_write(wav_file);
    }
  }
  return status;
}
