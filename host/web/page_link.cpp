#include "host/web/page_link.h"

#include <optional>
#include <utility>

namespace host::web {

namespace {
// The byte of a trace's "key hh" event.
std::optional<std::uint8_t> key_read(std::string_view event) {
  if (event.size() != 6 || event.substr(0, 4) != "key ") return std::nullopt;
  return static_cast<std::uint8_t>(std::stoi(std::string(event.substr(4)), nullptr, 16));
}
}  // namespace

bool PageLink::open(std::string_view keys) {
  std::optional<std::vector<KeyStroke>> strokes = read_link_keys(keys);
  if (!strokes) return false;
  keys_ = std::move(*strokes);
  typed_ = 0;
  opening_ = true;
  clock_.hold(true);
  storage_.keep_in_browser(false);
  return true;
}

bool PageLink::type_next(Attachment& input) {
  if (!opening_) return false;
  if (typed_ < keys_.size()) {
    input.key(keys_[typed_++]);
    return true;
  }
  // The link's screen: real time from here on, and saves kept again.
  opening_ = false;
  clock_.hold(false);
  storage_.keep_in_browser(true);
  return false;
}

void PageLink::observe(std::string_view event) {
  if (storage_.saves() != saves_seen_ || event.substr(0, 4) == "run ") recorder_.effect();
  saves_seen_ = storage_.saves();
  if (const std::optional<std::uint8_t> b = key_read(event)) recorder_.key_read(*b);
}

}  // namespace host::web
