#pragma once

namespace cdcontents {

// The grid of the CD's archives with their description pages and installation.
void run_cd_contents();

}  // namespace cdcontents
