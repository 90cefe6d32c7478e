#pragma once
// The page as the event source: a wait sleeps until a timer or the page's input wakes it, and
// the page's one listener turns keydown and keyup events into keys through the BIOS table and a
// touch of the picture into the key of what was touched; a link being opened types its keys.

#include <string>
#include <string_view>

#include "host/parts/attachment.h"
#include "host/parts/event_source.h"
#include "host/parts/program_clock.h"
#include "host/web/page.h"
#include "host/web/page_link.h"

namespace host::web {

class PageEvents final : public EventSource, public page::Listener {
 public:
  PageEvents(Attachment& input, ProgramClock& clock, PageLink& link);
  ~PageEvents() override;
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  void wait_for_events(int timeout_ms) override;
  bool type_ahead() override { return link_.type_next(input_); }

  int key(std::string_view code, std::string_view key, int flags) override;
  int tap(int x, int y) override;
  void focus_lost() override;
  std::string link_keys() override { return link_.script(); }

 private:
  int key_down(std::string_view code, std::string_view key, int flags);
  int key_up(std::string_view code);

  Attachment& input_;
  ProgramClock& clock_;
  PageLink& link_;
};

}  // namespace host::web
