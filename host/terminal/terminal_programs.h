#pragma once
// The terminal's programs part: a started program gets the terminal as the reader left it,
// then the terminal is taken back and the screen drawn anew.

#include "host/parts/attachment.h"
#include "host/parts/frame_watch.h"
#include "host/parts/programs.h"
#include "host/terminal/raw_terminal.h"
#include "host/terminal/terminal_screen.h"

namespace host::terminal {

class TerminalPrograms final : public Programs {
 public:
  struct Parts {
    const Attachment& input;
    RawTerminal& tty;
    TerminalScreen& screen;
    FrameWatch& presented;
    const FileStorage& folder;
  };
  explicit TerminalPrograms(Parts parts)
      : p_(parts), children_(parts.folder, kDefaultChildLimitSeconds) {}

  int run(const std::string& host_path, const std::vector<std::string>& args) override {
    if (p_.input.closed()) return -1;
    p_.tty.release();
    const int status = children_.run(host_path, args);
    p_.tty.take();
    p_.screen.forget();
    p_.presented.lost();
    return status;
  }

 private:
  Parts p_;
  ChildPrograms children_;
};

}  // namespace host::terminal
