#include "host/web/web_host.h"

#include <utility>

#include "host/web/page.h"

namespace host::web {

namespace {
// Real milliseconds since the page was opened; the program's clock runs fast while the
// fast-forward key is held.
std::uint64_t real_ms() {
  return static_cast<std::uint64_t>(page::now_ms());
}

TraceOutlet page_trace() {
  if (!page::tracing_asked()) return {};
  return [](std::uint64_t /*ms*/, std::string_view event) { page::trace(event); };
}
}  // namespace

WebParts::WebParts(std::filesystem::path folder, std::string settings_name)
    : storage(std::move(folder), std::move(settings_name)),
      console(Console::Echo([](std::string_view text) { page::write_console(text); })),
      trace(page_trace()),
      clock(real_ms),
      display(storage),
      events(input, clock),
      waits({input, display, events, clock, speaker, presented, console}) {}

ModularHost<PageStorage>::Parts WebParts::parts() {
  return {input, display, speaker, waits, programs, storage, console, trace};
}

WebHost::WebHost(std::filesystem::path folder, std::string settings_name)
    : WebHost(std::make_unique<WebParts>(std::move(folder), std::move(settings_name))) {}

WebHost::WebHost(std::unique_ptr<WebParts> parts)
    : ModularHost(parts->parts()), parts_(std::move(parts)) {}

}  // namespace host::web
