#include "tools/gallery/book.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu_screen.h"
#include "cdcontents/cd_items.h"
#include "host/text_lines.h"
#include "tools/gallery/gallery.h"

namespace gallery {

namespace {

constexpr std::string_view kItemPageAfter = "cd-item-page";
constexpr std::string_view kMainMenu = "main-menu";
// The CD contents' key: the screens after it and a further key show the grid of that screen
// again, which the book shows once.
constexpr std::string_view kCdContentsKeys = "o";
constexpr std::string_view kBoxBottom = "╚";
constexpr std::string_view kBoxSide = "║";

constexpr std::string_view kPreface =
    "# Plamen 2 as text\n\n"
    "The whole issue in reading order, as the program draws it: each screen under a heading, "
    "with its picture from the gallery and its text as `plamen-headless --text` writes it. "
    "Box and block characters are as on the screen; the magazine wrote Czech without carons. "
    "Keys are typed after the intro, in the runner's `--keys` syntax. The grid of the CD "
    "contents stands once, under \"Obsah CD\"; the CD screens after it show only the box below "
    "the grid. `make book` writes this file.\n";

// The caption's words before its first colon, or the whole caption.
std::string_view heading_of(std::string_view caption) {
  const std::size_t colon = caption.find(':');
  return colon == std::string_view::npos ? caption : caption.substr(0, colon);
}

std::string text_block(const std::string& text) {
  return "````text\n" + text + "````\n";
}

bool shows_the_cd_grid_again(std::string_view keys) {
  return keys.size() > kCdContentsKeys.size() && keys.starts_with(kCdContentsKeys);
}

// A framed row with nothing in it.
bool empty_box_row(std::string_view line) {
  if (!line.starts_with(kBoxSide) || !line.ends_with(kBoxSide)) return false;
  line.remove_prefix(kBoxSide.size());
  line.remove_suffix(kBoxSide.size());
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The rows below the CD grid: the box of an item's page or of the install message, its empty
// rows at the end left out.
std::string below_the_grid(const std::string& text) {
  std::vector<std::string_view> rows;
  bool below = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row(&text[start], end - start);
    if (below) rows.push_back(row);
    below = below || row.starts_with(kBoxBottom);
    start = end + 1;
  }
  std::size_t last = rows.empty() ? 0 : rows.size() - 1;
  while (last > 0 && empty_box_row(rows[last - 1])) rows.erase(rows.begin() + --last);
  std::string out;
  for (const std::string_view row : rows) (out += row) += '\n';
  return out;
}

// The text cell of a pixel coordinate, as the screen's text places it.
constexpr int cell_of(int pixel) {
  return (pixel + 4) / 8;
}

// The screen's text reads the main menu's size-2 logo art once, each character in one column
// of the row's first half; the book shows each character as wide as the picture does, so that
// the rows reach the screen's right edge as they do there.
void widen_logo_art(host::Framebuffer& frame) {
  const int first_col = cell_of(app::kLogoX);
  for (int row = cell_of(app::kLogoArtTopY); row <= cell_of(app::kLogoArtBottomY); ++row) {
    host::TextCell* cells = &frame.text[static_cast<std::size_t>(row * host::kTextColumns)];
    // From the right, so that every cell read is still the one the screen's text holds.
    for (int col = host::kTextColumns - 1; col >= first_col; --col) {
      cells[col] = cells[first_col + (col - first_col) / app::kLogoArtSize];
    }
  }
}

// The screen's text as the book shows it.
std::string book_text(const GalleryScreen& screen, const std::filesystem::path& driver_file,
                      BookText as) {
  host::Framebuffer frame = run_screen(screen, driver_file);
  if (screen.name == kMainMenu && as == BookText::kAsPictured) widen_logo_art(frame);
  const std::string text = host::text_lines(frame);
  return shows_the_cd_grid_again(screen.keys) ? below_the_grid(text) : text;
}

}  // namespace

std::string issue_book(const std::filesystem::path& driver_file, std::string_view link_dir,
                       BookText as) {
  std::string out(kPreface);
  for (const GalleryScreen& screen : kGalleryScreens) {
    const std::string link = std::string(link_dir) + "/" + std::string(screen.name) + ".png";
    out += "\n## " + std::string(heading_of(screen.caption)) + "\n\n<img src=\"" + link +
           "\" width=\"320\" alt=\"" + std::string(screen.name) + "\">\n\n" +
           std::string(screen.caption) + " Keys: " + how_reached(screen) + ".\n\n" +
           text_block(book_text(screen, driver_file, as));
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
             text_block(book_text(page, driver_file, as));
    }
  }
  return out;
}

}  // namespace gallery
