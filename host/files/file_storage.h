#pragma once
// The program's folder on the host's file system, opened once and used through its descriptor
// from then on. A replacement is written to a temporary file of a unique name beside the file
// it replaces, created exclusively and never through a link, locked while it is written,
// flushed to the disk and renamed over the name once complete, and the folder is flushed after
// the rename; what killed saves left behind is removed at the next replacement. A name that is
// a symbolic link is replaced at the file it points to, so the link stays; the new file keeps
// the old one's mode.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "host/files/fd.h"
#include "host/storage.h"

namespace host {

class FileStorage : public Storage {
 public:
  // folder: where the files are; empty for the current directory.
  explicit FileStorage(std::filesystem::path folder);
  ~FileStorage() override;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  // Host failures for tests: called before each step, returns an errno to fail it with.
  void inject_faults(std::function<int(FileStep)> faults) { faults_ = std::move(faults); }

  const std::filesystem::path& folder() const override { return folder_; }
  // The folder's descriptor, -1 when it could not be opened.
  int folder_fd() const { return folder_fd_.get(); }
  std::optional<std::filesystem::path> map_dos_path(std::string_view dos_path) const override;
  int open_read(std::string_view name) override;
  int read(std::span<std::uint8_t> into, std::size_t& got) override;
  int close_read() override;
  int create(std::string_view name) override;
  int write(std::span<const std::uint8_t> bytes) override;
  int commit() override;
  void discard() override;

  // The host path of a name of the folder, matched as DOS matches names.
  std::filesystem::path path_of(std::string_view name) const;

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  int fault(FileStep step) const { return faults_ ? faults_(step) : 0; }
  void release_lock();

  std::filesystem::path folder_;
  Fd folder_fd_;
  std::function<int(FileStep)> faults_;
  File reading_;
  File writing_;
  // The folder and name of the file being replaced, and the temporary file's name there.
  Fd target_dir_;
  std::string target_name_;
  std::string temp_name_;
  // The save holds a lock on its temporary file through a descriptor of its own until the
  // rename, so that another program's clean-up never takes a save in progress for a leftover.
  Fd lock_;
};

}  // namespace host
