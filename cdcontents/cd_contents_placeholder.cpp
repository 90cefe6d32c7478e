/*
 * Defines run_cd_contents with an empty body, so a call returns at once and draws nothing.
 */
#include "cdcontents/cd_contents.h"

namespace cdcontents {

void run_cd_contents() {}

}  // namespace cdcontents
