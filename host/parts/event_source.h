#pragma once
// Where a host's input comes from: its window system's event queue, its terminal, its page.
// The waits sleep here; what arrives is handed on through the input part (Attachment).

namespace host {

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Sleeps until an event arrives or timeout_ms passes (-1: no limit), then hands on every
  // event waiting.
  virtual void wait_for_events(int timeout_ms) = 0;
  // The program waits for a key: a source that holds keys to type as the program reads them (a
  // link's) types the next one into the input part and returns true, and the wait ends.
  virtual bool type_ahead() { return false; }
};

}  // namespace host
