#pragma once
// The programs part: how a host runs a program that the program starts. The default one runs
// it in the program's folder and waits for it, up to a limit of real time, handing what it
// prints to the program as it comes; a page can start nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/file_storage.h"
#include "host/host.h"
#include "host/parts/child_programs.h"

namespace host {

class Programs {
 public:
  virtual ~Programs() = default;
  // Runs the program file at host_path with args, as Host::run_program says; returns its exit
  // status, or -1 when it could not be started.
  virtual int run(const std::string& host_path, const std::vector<std::string>& args,
                  ProgramOutput& output) = 0;
};

class ChildPrograms final : public Programs {
 public:
  // Told of a program killed for running too long, with the limit.
  using Killed = std::function<void(unsigned limit_s)>;
  // Called after each piece of output was handed on: a host that presents shows the screen.
  using Shown = std::function<void()>;

  ChildPrograms(const FileStorage& folder, unsigned limit_s, Killed killed = {}, Shown shown = {})
      : folder_(folder), limit_s_(limit_s), killed_(std::move(killed)), shown_(std::move(shown)) {}

  int run(const std::string& host_path, const std::vector<std::string>& args,
          ProgramOutput& output) override {
    const ChildOutcome outcome =
        run_child_waiting(host_path, args, folder_.folder_fd(), output, limit_s_, shown_);
    if (outcome.killed && killed_) killed_(limit_s_);
    return outcome.status;
  }

 private:
  const FileStorage& folder_;
  unsigned limit_s_;
  Killed killed_;
  Shown shown_;
};

class NoPrograms final : public Programs {
 public:
  int run(const std::string& /*host_path*/, const std::vector<std::string>& /*args*/,
          ProgramOutput& /*output*/) override {
    return -1;
  }
};

}  // namespace host
