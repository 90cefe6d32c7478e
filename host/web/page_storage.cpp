#include "host/web/page_storage.h"

#include <cerrno>
#include <fstream>

#include "host/web/page.h"

namespace host::web {

PageStorage::PageStorage(std::filesystem::path folder, std::string kept_name)
    : FileStorage(std::move(folder)), kept_name_(std::move(kept_name)) {
  if (const std::optional<std::string> kept = page::stored_settings()) {
    std::ofstream out(path_of(kept_name_), std::ios::binary | std::ios::trunc);
    out << *kept;
    restored_ = true;
  }
}

int PageStorage::open_read(std::string_view name) {
  const int e = FileStorage::open_read(name);
  reading_kept_ = e == 0 && restored_ && path_of(name) == path_of(kept_name_);
  return e;
}

int PageStorage::close_read() {
  reading_kept_ = false;
  return FileStorage::close_read();
}

int PageStorage::create(std::string_view name) {
  written_.clear();
  const int e = FileStorage::create(name);
  keeping_ = e == 0 && path_of(name) == path_of(kept_name_);
  return e;
}

int PageStorage::write(std::span<const std::uint8_t> bytes) {
  const int e = FileStorage::write(bytes);
  if (e == 0 && keeping_) written_.append(bytes.begin(), bytes.end());
  return e;
}

int PageStorage::commit() {
  // The browser keeps the file first: a save it refuses fails as a full disk fails it, and the
  // old file stays, in the browser and in the folder.
  const bool keep = keeping_;
  keeping_ = false;
  if (keep && keep_in_browser_ && !page::store_settings(written_)) {
    discard();
    return ENOSPC;
  }
  const int e = FileStorage::commit();
  if (e == 0 && keep) ++saves_;
  return e;
}

}  // namespace host::web
