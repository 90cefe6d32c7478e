#pragma once
// The program's folder of a page lives in memory and is gone with the page; the browser's
// storage keeps the settings file. The kept copy is put back before the program starts, and a
// save is kept at once, when it is committed.

#include <string>

#include "host/files/file_storage.h"

namespace host::web {

class PageStorage final : public FileStorage {
 public:
  PageStorage(std::filesystem::path folder, std::string kept_name);

  int create(std::string_view name) override;
  int write(std::span<const std::uint8_t> bytes) override;
  int commit() override;

 private:
  std::string kept_name_;  // the one file the browser keeps
  bool keeping_ = false;   // the replacement being written is of that file
  std::string written_;
};

}  // namespace host::web
