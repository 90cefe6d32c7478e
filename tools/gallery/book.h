#pragma once
// The issue as a document: docs/issue.md holds every screen of the magazine in reading order,
// each under a heading with its gallery picture and its text as the reader sees it.

#include <filesystem>
#include <string>

namespace gallery {

// How the screens' texts stand in the document: as pictured, the main menu's logo art as wide
// as the picture shows it; or as read, exactly as the screen's text holds it (and the page's
// reading view reads it), which the English book takes its paragraphs from.
enum class BookText { kAsPictured, kAsRead };

// The whole document, drawn by the program itself; pictures are linked from link_dir.
std::string issue_book(const std::filesystem::path& driver_file, std::string_view link_dir,
                       BookText text = BookText::kAsPictured);

}  // namespace gallery
