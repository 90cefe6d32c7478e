#include "host/web/web_host.h"

#include <optional>
#include <string>
#include <utility>

#include "host/web/page.h"

namespace host::web {

namespace {
// Real milliseconds since the page was opened; the program's clock runs fast while the
// fast-forward key is held.
std::uint64_t real_ms() {
  return static_cast<std::uint64_t>(page::now_ms());
}

}  // namespace

// The trace's events also tell which keys the program read and what they did, for a link to
// the screen on show; the page keeps the lines when it was opened with ?trace.

WebParts::WebParts(std::filesystem::path folder, std::string settings_name)
    : storage(std::move(folder), std::move(settings_name)),
      console(Console::Echo([](std::string_view text) { page::write_console(text); })),
      trace([this, tracing = page::tracing_asked()](std::uint64_t /*ms*/, std::string_view event) {
        link.observe(event);
        if (tracing) page::trace(event);
      }),
      clock(real_ms),
      display(storage),
      link(storage, clock),
      events(input, clock, link),
      waits({input, display, events, clock, speaker, presented, console}) {
  if (const std::optional<std::string> keys = page::link_keys()) link.open(*keys);
}

ModularHost<PageStorage>::Parts WebParts::parts() {
  return {input, display, speaker, waits, programs, storage, console, trace};
}

WebHost::WebHost(std::filesystem::path folder, std::string settings_name)
    : WebHost(std::make_unique<WebParts>(std::move(folder), std::move(settings_name))) {}

WebHost::WebHost(std::unique_ptr<WebParts> parts)
    : ModularHost(parts->parts()), parts_(std::move(parts)) {}

}  // namespace host::web
