#pragma once
// The code page table lives with the machine layer, which converts typed characters too.

#include "host/cp852_table.h"

namespace screen {
using host::kCp852High;
}  // namespace screen
