#pragma once
// The program's folder of a page lives in memory and is gone with the page; the browser's
// storage keeps the settings file. The kept copy is put back before the program starts, and a
// save is kept at once, when it is committed; a save that the browser refuses to keep fails as
// a save to a full disk does (error 101), and the old file stays.

#include <string>

#include "host/files/file_storage.h"

namespace host::web {

class PageStorage final : public FileStorage {
 public:
  PageStorage(std::filesystem::path folder, std::string kept_name);

  // Whether the file open for reading is the kept copy of the settings file that the browser
  // gave back (not the page's default one).
  bool reading_kept() const { return reading_kept_; }
  // How many saves of the settings file succeeded.
  int saves() const { return saves_; }
  // While off, a save replaces the file in the folder only, for this visit: the browser's kept
  // copy stays as it is (a link's keys never change it).
  void keep_in_browser(bool keep) { keep_in_browser_ = keep; }

  int open_read(std::string_view name) override;
  int close_read() override;
  int create(std::string_view name) override;
  int write(std::span<const std::uint8_t> bytes) override;
  int commit() override;

 private:
  std::string kept_name_;  // the one file the browser keeps
  bool keeping_ = false;   // the replacement being written is of that file
  bool restored_ = false;  // the browser gave back a kept copy
  bool reading_kept_ = false;
  bool keep_in_browser_ = true;
  int saves_ = 0;
  std::string written_;
};

}  // namespace host::web
