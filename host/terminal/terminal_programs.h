#pragma once
// The terminal's programs part: a started program prints onto the magazine's screen, not into
// the terminal, and reads no keys, so the terminal stays the magazine's while it runs; each
// piece it prints is shown as it comes.

#include "host/parts/attachment.h"
#include "host/parts/programs.h"
#include "host/parts/wait_loop.h"

namespace host::terminal {

class TerminalPrograms final : public Programs {
 public:
  struct Parts {
    const Attachment& input;
    WaitLoop& waits;
    const FileStorage& folder;
  };
  explicit TerminalPrograms(Parts parts)
      : p_(parts), children_(parts.folder, kDefaultChildLimitSeconds, {}, [&waits = parts.waits] {
          waits.present_if_due();
        }) {}

  int run(const std::string& host_path, const std::vector<std::string>& args,
          ProgramOutput& output) override {
    if (p_.input.closed()) return -1;
    return children_.run(host_path, args, output);
  }

 private:
  Parts p_;
  ChildPrograms children_;
};

}  // namespace host::terminal
