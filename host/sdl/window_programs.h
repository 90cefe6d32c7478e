#pragma once
// The window's programs part: a started program runs while the window stays alive (redrawn,
// and keys typed meanwhile wait in the buffer as they would for the program); what it prints
// (the unpacker's report) belongs to the reader of the window, not to the terminal it was
// started from, so it goes to a log beside the settings, named after the program. Closing the
// window ends it, and so does the limit of real time that every host sets (the trace says so),
// with everything it started.

#include <cstdint>
#include <string>
#include <vector>

#include "host/files/file_storage.h"
#include "host/parts/attachment.h"
#include "host/parts/program_clock.h"
#include "host/parts/programs.h"
#include "host/parts/trace_outlet.h"
#include "host/parts/wait_loop.h"
#include "host/sdl/window_display.h"

namespace host::sdl {

class WindowPrograms final : public Programs {
 public:
  struct Parts {
    Attachment& input;
    WindowDisplay& display;
    WaitLoop& waits;
    const FileStorage& folder;
    ProgramClock& clock;
    TraceOutlet& trace;
  };
  WindowPrograms(Parts parts, unsigned limit_s) : p_(parts), limit_s_(limit_s) {}

  int run(const std::string& host_path, const std::vector<std::string>& args) override;

 private:
  // Says in the trace that a program ran past the limit.
  void killed();

  Parts p_;
  unsigned limit_s_;
  std::uint32_t ended_event_ = 0;  // SDL event type that wakes the window when a child ends
};

}  // namespace host::sdl
