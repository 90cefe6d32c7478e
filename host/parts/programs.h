#pragma once
// The programs part: how a host runs a program that the program starts. The default one runs
// it in the program's folder and waits for it, up to a limit of real time; a page can start
// nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/file_storage.h"
#include "host/parts/child_programs.h"

namespace host {

class Programs {
 public:
  virtual ~Programs() = default;
  // Runs the program file at host_path with args, as Host::run_program says; returns its exit
  // status, or -1 when it could not be started.
  virtual int run(const std::string& host_path, const std::vector<std::string>& args) = 0;
};

class ChildPrograms final : public Programs {
 public:
  // Told of a program killed for running too long, with the limit.
  using Killed = std::function<void(unsigned limit_s)>;

  ChildPrograms(const FileStorage& folder, unsigned limit_s, Killed killed = {})
      : folder_(folder), limit_s_(limit_s), killed_(std::move(killed)) {}

  int run(const std::string& host_path, const std::vector<std::string>& args) override {
    const ChildOutcome outcome = run_child_waiting(host_path, args, folder_.folder_fd(), limit_s_);
    if (outcome.killed && killed_) killed_(limit_s_);
    return outcome.status;
  }

 private:
  const FileStorage& folder_;
  unsigned limit_s_;
  Killed killed_;
};

class NoPrograms final : public Programs {
 public:
  int run(const std::string& /*host_path*/, const std::vector<std::string>& /*args*/) override {
    return -1;
  }
};

}  // namespace host
