#include "app/intro.h"

namespace app {

void run_intro() {}

}  // namespace app
