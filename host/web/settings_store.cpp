/*
 * Carries the settings file between the page's memory and the browser's storage, with kept_ as the
 * bytes that the next comparison is made against.
 */
#include "host/web/settings_store.h"

#include <fstream>
#include <iterator>

#include "host/web/page.h"

namespace host::web {

void SettingsStore::restore() {
  kept_ = page::stored_settings();
  if (kept_) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << *kept_;
  } else {
    // Without a kept copy the file as it stands is the baseline, so it is not stored until it
    // changes.
    kept_ = read_file();
  }
}

void SettingsStore::keep_if_changed() {
  std::optional<std::string> now = read_file();
  if (!now || now == kept_) return;
  page::store_settings(*now);
  kept_ = std::move(now);
}

std::optional<std::string> SettingsStore::read_file() const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace host::web
