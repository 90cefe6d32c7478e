/*
 * Each screen comes from a real headless run in a throwaway folder: the keys are parsed, the
 * folder is filled, the program runs, and its frame is returned only if the run ended as planned.
 * The public run and draw functions all pass through run_in_folder, and failures leave as
 * exceptions. The second half is plain text work: it builds the markdown table and puts it between
 * two marker lines. Reading and replacing that block share find_block, so they agree on where it
 * begins and ends.
 */
#include "tools/gallery/gallery.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <set>
#include <stdexcept>

#include "host/png/png_writer.h"
#include "tools/runner/key_script.h"
#include "tools/runner/runner.h"

namespace gallery {

namespace fs = std::filesystem;

namespace {

// A fresh folder for one run, removed afterwards.
class RunFolder {
 public:
  // The process id keeps two processes apart, and the atomic counter keeps runs within one process
  // apart, so no two live folders share a name.
  RunFolder(const fs::path& driver_file, bool sound) {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("plamen-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left behind by an earlier process with the same id must go first, because copy_file
    // fails when its target exists.
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::copy_file(driver_file, path_ / "EGAVGA.BGI");
    // The stream is a temporary, so the settings are flushed and closed at the end of this
    // statement, before the program can open the file.
    std::ofstream(path_ / "Plamen.cfg", std::ios::binary) << (sound ? "1\r\n" : "0\r\n");
  }
  ~RunFolder() {
    // The error code form does not throw on a failed removal; an exception leaving a destructor
    // would end the process.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would own the same path, and the first of the two to be destroyed would remove the
  // folder under the other.
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Where the line that is exactly `line` begins, from `from` on, or npos.
std::size_t find_line(std::string_view text, std::string_view line, std::size_t from = 0) {
  // A match inside a longer line is passed over and the search goes on one character later, so a
  // marker quoted in a sentence does not count.
  for (std::size_t at = text.find(line, from); at != std::string_view::npos;
       at = text.find(line, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == '\n';
    const std::size_t end = at + line.size();
    // A line end may be LF, CRLF or the end of the text, so a README with Windows line endings
    // works too.
    const bool ends = end == text.size() || text[end] == '\n' || text.substr(end, 2) == "\r\n";
    if (starts && ends) return at;
  }
  return std::string_view::npos;
}

struct BlockSpan {
  std::size_t begin;  // just after the start marker's line
  std::size_t end;    // where the end marker's line begins
};

// Finds the text strictly between the marker lines. A start marker on an unfinished last line
// gives nothing. Markers on neighbouring lines give an empty span, with begin equal to end, which
// still counts as found.
std::optional<BlockSpan> find_block(std::string_view text) {
  const std::size_t start = find_line(text, kBlockStart);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t after = text.find('\n', start);
  if (after == std::string_view::npos) return std::nullopt;
  // Starting after the first marker's line means an end marker standing earlier in the text is
  // ignored.
  const std::size_t end = find_line(text, kBlockEnd, after + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return BlockSpan{after + 1, end};
}

// "5.5 s" for 5500 ms.
std::string seconds(std::uint64_t ms) {
  std::string out = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 keeps the zeros in front: for 5050 ms the rest 50 becomes "1050", then "050",
    // then "05", which gives "5.05 s". The loop below stops in time because the rest is not 0.
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    out += "." + fraction;
  }
  return out + " s";
}

}  // namespace

namespace {

host::Framebuffer run_in_folder(const GalleryScreen& screen, const fs::path& driver_file,
                                std::optional<std::uint64_t> until_ms) {
  // A bad key script is reported before a folder is made or the program is started.
  const runner::KeyScriptResult keys = runner::parse_key_script(screen.keys);
  if (!keys.error.empty()) {
    throw std::runtime_error(std::string(screen.name) + ": " + keys.error);
  }
  RunFolder folder(driver_file, screen.sound);
  runner::RunOptions options;
  options.folder = folder.path();
  options.keys = keys.keys;
  options.until_ms = until_ms;
  options.trace = {};
  const runner::RunResult result = runner::run_headless(options);
  // With a time limit the run must end at that limit; without one it must end idle. Any other
  // stop, or keys still waiting, means the frame is not the screen asked for, so it is refused.
  const auto expected =
      until_ms.has_value() ? runner::RunResult::Stop::kUntil : runner::RunResult::Stop::kIdle;
  if (result.stop != expected || result.keys_left != 0) {
    throw std::runtime_error(std::string(screen.name) +
                             ": the run did not stop where the gallery expects it");
  }
  return result.frame;
}

}  // namespace

host::Framebuffer run_screen(const GalleryScreen& screen, const fs::path& driver_file) {
  // Here an at_ms of 0 means no set moment, so the run goes on until it is idle. run_screen_until
  // passes its time on as it is, so there 0 is a real limit at the very start.
  return run_in_folder(
      screen, driver_file,
      screen.at_ms != 0 ? std::optional<std::uint64_t>(screen.at_ms) : std::nullopt);
}

host::Framebuffer run_screen_until(const GalleryScreen& screen, const fs::path& driver_file,
                                   std::uint64_t until_ms) {
  return run_in_folder(screen, driver_file, until_ms);
}

runner::Picture draw_screen(const GalleryScreen& screen, const fs::path& driver_file) {
  return runner::picture_of(run_screen(screen, driver_file));
}

std::string how_reached(const GalleryScreen& screen) {
  // Appended piece by piece: GCC 12 at -O3 takes "`" + std::string(...) for an overlapping
  // copy and warns falsely (-Wrestrict, its bug 105329).
  std::string out;
  if (screen.keys.empty()) {
    out = "none";
  } else {
    out += '`';
    out += screen.keys;
    out += '`';
  }
  if (screen.at_ms != 0) out += ", picture at " + seconds(screen.at_ms);
  if (screen.sound) out += ", sound on";
  return out;
}

// The old pictures are cleared out last. A screen that fails throws before that step, so a broken
// run removes nothing, though the pictures already drawn have been replaced.
void write_gallery(const fs::path& out_dir, const fs::path& driver_file) {
  fs::create_directories(out_dir);
  std::set<std::string> written;
  for (const GalleryScreen& screen : kGalleryScreens) {
    const runner::Picture picture = runner::scale(draw_screen(screen, driver_file), kGalleryScale);
    const std::string file = std::string(screen.name) + ".png";
    if (!host::write_indexed_png(host::linked_png(), (out_dir / file).string(),
                                 picture.indexed())) {
      throw std::runtime_error("cannot write " + (out_dir / file).string());
    }
    written.insert(file);
  }
  // Pictures of screens that left the table would otherwise stay in the gallery.
  for (const fs::directory_entry& entry : fs::directory_iterator(out_dir)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".png" && written.count(file) == 0) fs::remove(entry.path());
  }
}

std::string gallery_table(std::string_view link_dir) {
  // The empty line in front and the one added at the end keep the table apart from the marker
  // lines around it, as markdown needs.
  std::string out =
      "\nKeys are typed after the intro, in the runner's `--keys` syntax; sound is off unless "
      "stated.\n\n| Screen | What it shows | Keys |\n|---|---|---|\n";
  for (const GalleryScreen& screen : kGalleryScreens) {
    const std::string link = std::string(link_dir) + "/" + std::string(screen.name) + ".png";
    out += "| <a href=\"" + link + "\"><img src=\"" + link + "\" width=\"320\" alt=\"" +
           std::string(screen.name) + "\"></a> | " + std::string(screen.caption) + " | " +
           how_reached(screen) + " |\n";
  }
  return out + "\n";
}

std::optional<std::string> gallery_block(std::string_view text) {
  const std::optional<BlockSpan> span = find_block(text);
  if (!span) return std::nullopt;
  return std::string(text.substr(span->begin, span->end - span->begin));
}

// The marker lines lie outside the span and survive, so the next run finds them again. The block
// has to end with a line break; without it the end marker would join the block's last line and no
// longer count as a line of its own.
std::optional<std::string> with_gallery_block(std::string_view text, std::string_view block) {
  const std::optional<BlockSpan> span = find_block(text);
  if (!span) return std::nullopt;
  return std::string(text.substr(0, span->begin)) + std::string(block) +
         std::string(text.substr(span->end));
}

}  // namespace gallery
