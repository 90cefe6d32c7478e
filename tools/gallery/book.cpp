#include "tools/gallery/book.h"

#include <string>

#include "cdcontents/cd_items.h"
#include "host/text_lines.h"
#include "tools/gallery/gallery.h"

namespace gallery {

namespace {

constexpr std::string_view kItemPageAfter = "cd-item-page";

constexpr std::string_view kPreface =
    "# Plamen 2 as text\n\n"
    "The whole issue in reading order, as the program draws it: each screen under a heading, "
    "with its picture from the gallery and its text as `plamen-headless --text` writes it. "
    "Box and block characters are as on the screen; the magazine wrote Czech without carons. "
    "Keys are typed after the intro, in the runner's `--keys` syntax. `make book` writes this "
    "file.\n";

// The caption's words before its first colon, or the whole caption.
std::string_view heading_of(std::string_view caption) {
  const std::size_t colon = caption.find(':');
  return colon == std::string_view::npos ? caption : caption.substr(0, colon);
}

std::string text_block(const host::Framebuffer& frame) {
  return "````text\n" + host::text_lines(frame) + "````\n";
}

}  // namespace

std::string issue_book(const std::filesystem::path& driver_file, std::string_view link_dir) {
  std::string out(kPreface);
  for (const GalleryScreen& screen : kGalleryScreens) {
    const std::string link = std::string(link_dir) + "/" + std::string(screen.name) + ".png";
    out += "\n## " + std::string(heading_of(screen.caption)) + "\n\n<img src=\"" + link +
           "\" width=\"320\" alt=\"" + std::string(screen.name) + "\">\n\n" +
           std::string(screen.caption) + " Keys: " + how_reached(screen) + ".\n\n" +
           text_block(run_screen(screen, driver_file));
    if (screen.name != kItemPageAfter) continue;
    // The CD items after the first, whose description pages the gallery does not picture:
    // each opens with its read key, as 1 opens the first.
    for (std::size_t i = 1; i < cdcontents::kCdItems.size(); ++i) {
      const cdcontents::CdItem& item = cdcontents::kCdItems[i];
      const std::string key(1, static_cast<char>(item.read_key));
      const std::string label = screen::to_utf8(item.grid_label);
      const std::string name = label.substr(label.find_first_not_of(' '));
      const std::string keys = "o" + key;
      const GalleryScreen page{"", keys, 0, false, ""};
      out += "\n## Obsah CD after " + key + "\n\nThe description page of " + name +
             " (no picture of its own in the gallery). Keys: `" + keys + "`.\n\n" +
             text_block(run_screen(page, driver_file));
    }
  }
  return out;
}

}  // namespace gallery
