#pragma once
// Removing what make install put into a prefix, from the manifest it left there, walking the
// prefix one name at a time from its open folder and never through a link: a link in the way
// of a listed path is left alone and reported, so nothing outside the prefix is touched.

#include <ostream>
#include <string>

namespace uninstaller {

// Where the installation keeps its manifest, below the prefix.
inline constexpr const char* kManifest = "share/plamen/install_manifest.txt";

// The exit codes.
inline constexpr int kRemoved = 0;     // every listed file is gone, and the folders it made
inline constexpr int kNoManifest = 1;  // no manifest in the prefix (or it could not be read)
inline constexpr int kLeftAlone = 2;   // some listed paths were left alone (a link in the way)

// Removes the files the manifest of the prefix at root (DESTDIR and PREFIX joined) lists, then
// the folders it lists (a line ending in "/", or one that names a folder), deepest first,
// each only when empty. A line that is absolute or climbs with ".." is not followed. Says what
// it did on out, what it left alone on err.
int uninstall_prefix(const std::string& root, std::ostream& out, std::ostream& err);

}  // namespace uninstaller
