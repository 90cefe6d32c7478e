#pragma once
// The web page's first picture, drawn by the page itself before its module has loaded: the
// screen of the program's first present there (the title's first step, with the sound effects
// on as the page's own Plamen.cfg has them), as a small JavaScript object literal:
//
//   {palette: 'RRGGBB' x 16, runs: 'A640B1280...'}
//
// runs: the pixels row by row from the top left, as runs of one value each, a letter A to P
// (values 0 to 15) followed by the length of the run in decimal.

#include <filesystem>
#include <string>

#include "host/framebuffer.h"

namespace gallery {

// The screen of the program's first present in the page.
host::Framebuffer first_present(const std::filesystem::path& driver_file);

// The picture as the object literal above.
std::string first_picture_literal(const host::Framebuffer& frame);

}  // namespace gallery
