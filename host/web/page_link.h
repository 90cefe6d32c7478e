#pragma once
// A link to a screen of the page, both ways. Opening one types its keys as the program reads
// keys, fast-forward until the last is read, and a save meanwhile is not kept by the browser.
// Making one follows the trace's events: the keys the program read, and which of them saved
// the settings file or started a program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/parts/attachment.h"
#include "host/parts/program_clock.h"
#include "host/web/link_keys.h"
#include "host/web/page_storage.h"

namespace host::web {

class PageLink {
 public:
  PageLink(PageStorage& storage, ProgramClock& clock) : storage_(storage), clock_(clock) {}

  // Starts opening a link with these keys (the runner's key syntax). Returns false, and types
  // nothing, for keys outside the syntax.
  bool open(std::string_view keys);
  // The program waits for a key: while a link opens, its next key is typed into input and true
  // returned; after its last the clock runs in real time again and saves are kept.
  bool type_next(Attachment& input);
  bool opening() const { return opening_; }

  // A trace event of the program.
  void observe(std::string_view event);
  // The keys of a link to the screen on show.
  std::string script() const { return recorder_.script(); }

 private:
  PageStorage& storage_;
  ProgramClock& clock_;
  LinkRecorder recorder_;        // the keys read so far, for a link to the screen on show
  int saves_seen_ = 0;           // the saves of the settings file that recorder_ knows of
  std::vector<KeyStroke> keys_;  // the keys of the link being opened
  std::size_t typed_ = 0;
  bool opening_ = false;
};

}  // namespace host::web
