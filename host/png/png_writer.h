#pragma once
// The screen as a palette-indexed PNG: pixel values 0-15 as stored, with the current palette.

#include <string>

#include "host/framebuffer.h"

namespace host {

bool write_indexed_png(const std::string& path, const Framebuffer& frame);

}  // namespace host
