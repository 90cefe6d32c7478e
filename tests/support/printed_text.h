#pragma once
// What a started program printed, kept as it is handed on by Host::run_program.

#include <string>
#include <string_view>

#include "host/host.h"

namespace test_support {

struct PrintedText final : host::ProgramOutput {
  void written(std::string_view bytes) override { text += bytes; }
  std::string text;
};

}  // namespace test_support
