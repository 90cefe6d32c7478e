// plamen-headless: runs the magazine without a window, on a virtual clock, with keys from the
// command line, and writes the screen, its text, the trace and the speaker's sound on request.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/png/png_writer.h"
#include "host/speaker/wav_writer.h"
#include "host/text_lines.h"
#include "tools/runner/key_script.h"
#include "tools/runner/picture.h"
#include "tools/runner/runner.h"

namespace {

constexpr int kUsageError = 64;
constexpr int kOutputError = 74;

int usage(const std::string& problem) {
  std::cerr
      << "plamen-headless: " << problem << "\n"
      << "usage: plamen-headless [--dir DIR] [--keys KEYS] [--screenshot FILE]"
         " [--crop X,Y,W,H] [--scale N] [--text FILE] [--trace FILE] [--wav FILE] [--until MS]\n";
  return kUsageError;
}

// A whole decimal number without sign or anything after it.
std::optional<int> parse_count(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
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

// The screen when the run stopped, cut and enlarged as asked.
bool write_screenshot(const std::string& path, const host::Framebuffer& frame,
                      const std::optional<runner::Rect>& crop, int scale) {
  runner::Picture picture = runner::picture_of(frame);
  if (crop) picture = runner::crop(picture, *crop);
  if (scale != 1) picture = runner::scale(picture, scale);
  return host::write_indexed_png(path, picture.indexed());
}

}  // namespace

int main(int argc, char** argv) {
  runner::RunOptions options;
  options.echo_console = true;
  options.trace = false;
  std::string screenshot, text_file, trace_file, wav_file;
  std::optional<runner::Rect> crop;
  int scale = 1;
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
  if (!screenshot.empty() && !write_screenshot(out_path(screenshot), result.frame, crop, scale)) {
    std::cerr << "plamen-headless: cannot write " << screenshot << "\n";
    status = kOutputError;
  }
  if (!text_file.empty()) {
    std::ofstream out(out_path(text_file), std::ios::binary | std::ios::trunc);
    out << host::text_lines(result.frame);
    if (!out) {
      std::cerr << "plamen-headless: cannot write " << text_file << "\n";
      status = kOutputError;
    }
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
