#pragma once
// The machine in a browser tab: the 640 x 480 picture in a canvas, keys from the page's
// keydown events through the BIOS table, a touch of the picture as the key of what was
// touched, the speaker as a square-wave oscillator, the settings file kept in the browser's
// storage, and every wait asleep until a timer or a key wakes it. The address may name a link
// to a screen, whose keys are typed first. Nothing can be started from a page.

#include <filesystem>
#include <memory>
#include <string>

#include "host/parts/modular_host.h"
#include "host/parts/program_clock.h"
#include "host/parts/wait_loop.h"
#include "host/web/page_display.h"
#include "host/web/page_events.h"
#include "host/web/page_link.h"
#include "host/web/page_storage.h"

namespace host::web {

// The parts of the page's machine, in the order they are made.
struct WebParts {
  WebParts(std::filesystem::path folder, std::string settings_name);
  ModularHost<PageStorage>::Parts parts();

  Attachment input;
  PageStorage storage;
  Console console;
  TraceOutlet trace;
  ProgramClock clock;
  FrameWatch presented;
  PageSpeaker speaker;
  PageDisplay display;
  PageLink link;
  PageEvents events;
  WaitLoop waits;
  NoPrograms programs;
};

class WebHost final : public ModularHost<PageStorage> {
 public:
  // The program's folder in the page's file system, which holds the driver file and the
  // settings file.
  WebHost(std::filesystem::path folder, std::string settings_name);

 private:
  explicit WebHost(std::unique_ptr<WebParts> parts);

  std::unique_ptr<WebParts> parts_;
};

}  // namespace host::web
