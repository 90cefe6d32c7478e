// The magazine in a web page: the program in its folder of the page's file system, on the
// page's canvas, keyboard and speaker; a touch or click types what the reader touched. When it
// ends the last screen stays and the page offers to start again.

#include "app/program.h"
#include "host/web/web_host.h"

namespace {
// Where the build puts EGAVGA.BGI and the default Plamen.cfg.
constexpr const char* kProgramFolder = "/plamen";
}  // namespace

int main() {
  host::web::WebHost page(kProgramFolder, "Plamen.cfg");
  return app::run_plamen(page);
}
