#pragma once
// The settings file of a page lives in memory and is gone with the page; the browser's storage
// keeps a copy. It is put back before the program starts, and a file the program has saved is
// kept again at its next wait.

#include <optional>
#include <string>

namespace host::web {

class SettingsStore {
 public:
  explicit SettingsStore(std::string path) : path_(std::move(path)) {}

  // Writes the kept copy over the file, when the browser keeps one.
  void restore();
  // Keeps the file when its bytes changed since it was last kept or restored.
  void keep_if_changed();

 private:
  std::optional<std::string> read_file() const;

  std::string path_;
  std::optional<std::string> kept_;
};

}  // namespace host::web
