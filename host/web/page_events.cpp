/*
 * Joins the browser page to the program's input and clock. wait_for_events() puts the program to
 * sleep in the page; the page calls back through key(), tap() and focus_lost(), which put strokes
 * into input_ or change the pace of clock_. The answers of key() and tap() are bits that tell the
 * page what to do next, such as kWake after a stroke was typed.
 */
#include "host/web/page_events.h"

#include "host/web/dom_keys.h"
#include "host/web/tap_keys.h"

namespace host::web {

PageEvents::PageEvents(Attachment& input, ProgramClock& clock, PageLink& link)
    : input_(input), clock_(clock), link_(link) {
  // Registered last, when the references that the callbacks use are set.
  page::listen(this);
}

PageEvents::~PageEvents() {
  // The page must not call a listener that is gone. WebParts makes events after input, clock and
  // link, so this runs before they are destroyed.
  page::listen(nullptr);
}

void PageEvents::wait_for_events(int timeout_ms) {
  // A wait with an end sleeps for time; one without waits for a key (the browser test reads
  // which).
  if (timeout_ms < 0) {
    page::wait(page::Waiting::kKey, -1);
  } else {
    page::wait(page::Waiting::kTime, timeout_ms);
  }
}

int PageEvents::key(std::string_view code, std::string_view key, int flags) {
  if ((flags & page::key_flag::kReleased) != 0) return key_up(code);
  return key_down(code, key, flags);
}

int PageEvents::key_down(std::string_view code, std::string_view key, int flags) {
  using namespace page::key_answer;
  namespace flag = page::key_flag;
  const PageKey translated = translate_dom_key({.code = code,
                                                .key = key,
                                                .shift = (flags & flag::kShift) != 0,
                                                .ctrl = (flags & flag::kCtrl) != 0,
                                                .alt = (flags & flag::kAlt) != 0,
                                                .alt_graph = (flags & flag::kAltGraph) != 0,
                                                .num_lock = (flags & flag::kNumLock) != 0,
                                                .repeat = (flags & flag::kRepeat) != 0});
  switch (translated.kind) {
    case PageKey::Kind::kIgnored:
      return 0;
    case PageKey::Kind::kToggleFullscreen:
      return kPreventDefault | kToggleFullscreen;
    case PageKey::Kind::kFastForward:
      if (!clock_.hold(true)) return kPreventDefault;
      return kPreventDefault | kRetime;
    case PageKey::Kind::kBreak:
      input_.ctrl_break();
      return kPreventDefault | kWake;
    case PageKey::Kind::kStrokes:
      break;
  }
  // A key that is taken but types nothing gives the program no reason to wake.
  if (translated.strokes.empty()) return kPreventDefault;
  for (const KeyStroke stroke : translated.strokes) input_.key(stroke);
  return kPreventDefault | kWake;
}

int PageEvents::key_up(std::string_view code) {
  using namespace page::key_answer;
  if (!releases_fast_forward(code)) return 0;
  // PageLink::open() holds the clock until type_next() has typed the last key, so a release
  // meanwhile must not slow it.
  if (link_.opening()) return kPreventDefault;
  if (!clock_.hold(false)) return kPreventDefault;
  return kPreventDefault | kRetime;
}

int PageEvents::tap(int x, int y) {
  const Framebuffer* frame = input_.frame();
  if (frame == nullptr) return 0;
  const std::string keys = keys_for_tap(*frame, input_.touch_choices(), x, y);
  if (keys.empty()) return 0;
  for (const char key : keys) input_.key({static_cast<std::uint8_t>(key), 0});
  return page::key_answer::kWake;
}

void PageEvents::focus_lost() {
  // The keyup of a held key does not reach a page without focus, so the release is done here.
  clock_.hold(false);
}

}  // namespace host::web
