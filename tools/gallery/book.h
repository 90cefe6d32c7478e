#pragma once
// The issue as a document: docs/issue.md holds every screen of the magazine in reading order,
// each under a heading with its gallery picture and its text as the reader sees it.

#include <filesystem>
#include <string>

namespace gallery {

// The whole document, drawn by the program itself; pictures are linked from link_dir.
std::string issue_book(const std::filesystem::path& driver_file, std::string_view link_dir);

}  // namespace gallery
