// plamen-gallery: draws every screen of the magazine into a folder and rewrites the README's
// table of them (--out DIR --readme README.md), writes the issue as a document with every
// screen's text (--book docs/issue.md; --reading-book FILE: the same with the texts as the
// reading view reads them, for the English book), or draws the application icon (--icon FILE).

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/help_option.h"
#include "host/png/png_writer.h"
#include "tools/gallery/book.h"
#include "tools/gallery/first_picture.h"
#include "tools/gallery/gallery.h"
#include "tools/gallery/icon.h"

namespace {

namespace fs = std::filesystem;

// Separate codes let a calling script tell a wrong command line from a README without its markers
// and from a failed run or write.
constexpr int kUsageError = 64;
constexpr int kDataError = 65;
constexpr int kFailure = 1;

constexpr std::string_view kUsage =
    "usage: plamen-gallery --out DIR --readme README.md\n"
    "       plamen-gallery --book docs/issue.md [--reading-book FILE]\n"
    "       plamen-gallery --icon FILE.png [--icon-size PIXELS]\n"
    "       plamen-gallery --first-picture FILE.js   (the web page's first picture)\n";

int usage(const std::string& problem) {
  std::cerr << "plamen-gallery: " << problem << "\n" << kUsage;
  return kUsageError;
}

// EGAVGA.BGI next to this program, else in the build's program folder.
fs::path driver_file() {
  // If the link cannot be read, or no driver file lies beside the program, the folder fixed at
  // build time is used. That last path is not checked here; a missing file shows up when a run
  // folder is filled, as an exception that main reports.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::exists(self.parent_path() / "EGAVGA.BGI"))
    return self.parent_path() / "EGAVGA.BGI";
  return fs::path(PLAMEN_RUN_DIR) / "EGAVGA.BGI";
}

// Binary mode keeps CRLF line endings as they are, so a README that is read and written back
// changes only between its markers.
std::optional<std::string> read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the file through a temporary file beside it, so a failed write leaves it whole.
bool write_text(const fs::path& path, const std::string& text) {
  // The temporary file is in the same folder because a rename can replace a file in one step only
  // within one file system.
  const fs::path temporary = path.string() + ".new";
  {
    // The inner block closes this stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out late errors such as a full disk while the old file is still in
    // place.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

int make_gallery(const fs::path& out_dir, const fs::path& readme) {
  const std::optional<std::string> text = read_text(readme);
  if (!text) {
    std::cerr << "plamen-gallery: cannot read " << readme << "\n";
    return kFailure;
  }
  // Checked before anything is drawn, so a README without its markers is left as it is.
  if (!gallery::gallery_block(*text)) {
    std::cerr << "plamen-gallery: " << readme << " has no lines " << gallery::kBlockStart << " and "
              << gallery::kBlockEnd << "\n";
    return kDataError;
  }
  gallery::write_gallery(out_dir, driver_file());
  // lexically_relative compares the paths as text and gives an empty result when only one is
  // absolute, so both are made absolute first. With README.md in /p and pictures in
  // /p/docs/gallery, the links begin with "docs/gallery".
  const fs::path readme_dir = fs::absolute(readme).parent_path();
  const std::string links = fs::absolute(out_dir).lexically_relative(readme_dir).generic_string();
  // The result can be used without a test: the same text passed gallery_block above, and both
  // functions search for the markers in the same way.
  if (!write_text(readme, *gallery::with_gallery_block(*text, gallery::gallery_table(links)))) {
    std::cerr << "plamen-gallery: cannot write " << readme << "\n";
    return kFailure;
  }
  return 0;
}

// The book links the gallery's pictures in docs/gallery, beside it.
int make_book(const fs::path& file, gallery::BookText text) {
  // The whole document is built in memory before the file is touched, so a screen that throws
  // leaves the old book in place.
  if (!write_text(file, gallery::issue_book(driver_file(), "gallery", text))) {
    std::cerr << "plamen-gallery: cannot write " << file << "\n";
    return kFailure;
  }
  return 0;
}

int make_first_picture(const fs::path& file) {
  if (!write_text(file, gallery::first_picture_literal(gallery::first_present(driver_file())))) {
    std::cerr << "plamen-gallery: cannot write " << file << "\n";
    return kFailure;
  }
  return 0;
}

// The size need not be a multiple of the letter's 112 pixels: for 256 the letter is enlarged by 2
// to 224, and the remaining 32 go to the border.
int make_icon(const fs::path& file, int size) {
  const runner::Picture icon = gallery::draw_icon(driver_file(), size);
  if (!host::write_indexed_png(host::linked_png(), file.string(), icon.indexed())) {
    std::cerr << "plamen-gallery: cannot write " << file << "\n";
    return kFailure;
  }
  return 0;
}

}  // namespace

// The whole command line is checked before anything is drawn. The jobs asked for then run in a
// fixed order, whatever the order of the options, and the first failure ends the program; files
// written before it stay. An option given twice keeps its last value.
int main(int argc, char** argv) {
  std::string out_dir, readme, icon, book, reading_book, first_picture;
  int icon_size = gallery::kIconSize;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Arguments are read from left to right, so a wrong option before the help option is still
    // reported as an error.
    if (host::asks_for_help(arg)) {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--icon-size") {
      if (i + 1 >= argc) return usage("missing value after " + std::string(arg));
      char* end = nullptr;
      const long size = std::strtol(argv[++i], &end, 10);
      // The end pointer refuses trailing text such as "256x". An empty value reads as 0 and a
      // number too large for long is clamped, so the range check refuses both. The range also
      // makes the cast to int lossless.
      if (*end != '\0' || size < 112 || size > 4096)
        return usage("--icon-size: 112 to 4096 pixels");
      icon_size = static_cast<int>(size);
      continue;
    }
    // The options that take a path differ only in the string they fill, so they share the missing
    // value check and the assignment below. A new one needs a line here and a place in the
    // "nothing to draw" test.
    std::string* const value = arg == "--out"             ? &out_dir
                               : arg == "--readme"        ? &readme
                               : arg == "--book"          ? &book
                               : arg == "--reading-book"  ? &reading_book
                               : arg == "--icon"          ? &icon
                               : arg == "--first-picture" ? &first_picture
                                                          : nullptr;
    if (value == nullptr) return usage("unknown option " + std::string(arg));
    if (i + 1 >= argc) return usage("missing value after " + std::string(arg));
    *value = argv[++i];
  }
  // An empty value counts as an option not given.
  const bool gallery_wanted = !out_dir.empty() || !readme.empty();
  if (gallery_wanted && (out_dir.empty() || readme.empty())) {
    return usage("--out and --readme go together");
  }
  if (!gallery_wanted && icon.empty() && book.empty() && reading_book.empty() &&
      first_picture.empty()) {
    return usage("nothing to draw");
  }
  // Failed runs, a missing driver file and file system errors arrive here as exceptions and become
  // one line and a plain failure code.
  try {
    if (gallery_wanted) {
      if (const int status = make_gallery(out_dir, readme); status != 0) return status;
    }
    if (!book.empty()) {
      if (const int status = make_book(book, gallery::BookText::kAsPictured); status != 0) {
        return status;
      }
    }
    if (!reading_book.empty()) {
      const int status = make_book(reading_book, gallery::BookText::kAsRead);
      if (status != 0) return status;
    }
    if (!first_picture.empty()) {
      if (const int status = make_first_picture(first_picture); status != 0) return status;
    }
    // The icon is the last job, so its status can be returned directly; a job added after it would
    // be skipped.
    if (!icon.empty()) return make_icon(icon, icon_size);
  } catch (const std::exception& e) {
    std::cerr << "plamen-gallery: " << e.what() << "\n";
    return kFailure;
  }
  return 0;
}
