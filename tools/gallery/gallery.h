#pragma once
// The gallery: each screen of the magazine drawn by the program itself, headless, into a PNG
// enlarged twice, and the README's table of them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/gallery/gallery_screens.h"
#include "tools/runner/picture.h"

namespace gallery {

inline constexpr int kGalleryScale = 2;
inline constexpr std::string_view kBlockStart = "<!-- gallery:start -->";
inline constexpr std::string_view kBlockEnd = "<!-- gallery:end -->";

// The screen (pixels and text) when the program has been run in a fresh folder holding the driver
// file and a Plamen.cfg. Throws std::runtime_error when the run does not end as the table expects
// (the program ended, or keys were left over).
host::Framebuffer run_screen(const GalleryScreen& screen, const std::filesystem::path& driver_file);
// The same, stopped at virtual time until_ms whatever the screen's own moment.
host::Framebuffer run_screen_until(const GalleryScreen& screen,
                                   const std::filesystem::path& driver_file,
                                   std::uint64_t until_ms);
// The same as a picture.
runner::Picture draw_screen(const GalleryScreen& screen, const std::filesystem::path& driver_file);

// How the screen is reached: the keys, when the picture is taken if not at the last key, and
// whether sound is on.
std::string how_reached(const GalleryScreen& screen);

// Writes every screen as out_dir/NAME.png and removes other PNG files there. Throws on failure.
void write_gallery(const std::filesystem::path& out_dir, const std::filesystem::path& driver_file);

// The markdown table of the screens, with pictures at link_dir/NAME.png.
std::string gallery_table(std::string_view link_dir);

// The lines between the two marker lines of the text, or nothing when a marker is missing.
std::optional<std::string> gallery_block(std::string_view text);

// The text with the lines between the marker lines replaced by block, or nothing when a
// marker is missing.
std::optional<std::string> with_gallery_block(std::string_view text, std::string_view block);

}  // namespace gallery
