#pragma once
// The choices of the program's screens as a host takes them for a touch or click of the
// picture, gathered from the screens' own tables in the list of screens.

#include <vector>

#include "host/host.h"

namespace app {

std::vector<host::TouchChoice> touch_choices();

}  // namespace app
