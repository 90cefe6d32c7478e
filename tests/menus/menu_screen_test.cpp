/*
 * Runs one menu screen on the test machine with scripted keys, then reads back what it drew. run()
 * parses and queues the keys, calls the screen and turns the two exceptions that can cut it short
 * into an Ending. The query methods work on the trace and the pixels afterwards; texts() passes
 * the events through drawn_text() to keep just the text draws.
 */
#include "tests/menus/menu_screen_test.h"

#include <stdexcept>

#include "host/headless/headless_host.h"
#include "screen/dos/halt.h"
#include "tools/runner/key_script.h"

namespace menu_test {

std::optional<DrawnText> drawn_text(const std::string& event) {
  if (event.rfind("text ", 0) != 0) return std::nullopt;
  DrawnText t;
  std::size_t pos = 5;
  std::size_t used = 0;
  // In text 60 270 "ab" the 60 starts at 5 and used is 2, so pos becomes 8, where 270 starts; used
  // is then 3 and pos 13, the first letter.
  t.x = std::stoi(event.substr(pos), &used);
  pos += used + 1;
  t.y = std::stoi(event.substr(pos), &used);
  pos += used + 2;  // the blank and the opening quote
  for (; pos < event.size() - 1; ++pos) {
    if (event[pos] == '\\') ++pos;
    t.text += event[pos];
  }
  return t;
}

std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

std::string columns(const std::string& utf8, std::size_t first, std::size_t count) {
  std::string out;
  std::size_t column = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    // Continuation bytes leave column alone, so a character of several bytes is copied or dropped
    // whole.
    if (lead && i > 0) ++column;
    if (column >= first + count) break;
    if (column >= first) out += utf8[i];
  }
  return out;
}

Ending MenuTest::run(const std::function<void()>& screen_fn, std::string_view keys) {
  const runner::KeyScriptResult parsed = runner::parse_key_script(keys);
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  host_->queue_keys(parsed.keys);
  // Cleared first, so the code of an earlier halt does not outlive this run.
  exit_code_ = -1;
  try {
    screen_fn();
  } catch (const host::RunStopped&) {
    return Ending::kWaitingForKey;
  } catch (const screen::ProgramHalt& h) {
    exit_code_ = h.exit_code;
    return Ending::kHalted;
  }
  return Ending::kReturned;
}

std::vector<DrawnText> MenuTest::texts() const {
  std::vector<DrawnText> out;
  for (const std::string& e : trace_events()) {
    if (auto t = drawn_text(e)) out.push_back(*t);
  }
  return out;
}

std::vector<std::string> MenuTest::events_from(std::size_t first) const {
  const auto all = trace_events();
  // An index past the end gives an empty list.
  return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
}

std::size_t MenuTest::count_events(const std::string& event) const {
  std::size_t n = 0;
  for (const std::string& e : trace_events()) n += e == event;
  return n;
}

bool MenuTest::cells_have(int x, int y, int chars, int rows, int color) const {
  for (int py = y; py < y + 8 * rows; ++py) {
    for (int px = x; px < x + 8 * chars; ++px) {
      if (pixel_at(px, py) == color) return true;
    }
  }
  return false;
}

bool MenuTest::all_pixels(int x0, int y0, int x1, int y1, int color) const {
  // Unlike in cells_have, the far edges x1 and y1 belong to the area.
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      if (pixel_at(px, py) != color) return false;
    }
  }
  return true;
}

}  // namespace menu_test
