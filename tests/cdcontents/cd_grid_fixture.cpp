/*
 * Runs the grid on a headless machine and turns what the run left behind into values a test can
 * compare. The frame gives the colours of the marks and the state of the box; the trace gives
 * event lines, which are cut at a key and parsed into DrawnText. Both come from the current
 * machine, so a run has to come before any reading.
 */
#include "tests/cdcontents/cd_grid_fixture.h"

#include "cdcontents/cd_grid.h"
#include "cdcontents/cd_grid_screen.h"
#include "screen/kernel/font.h"

namespace test_support {

namespace {

// "text 8 224 \"...\"" into x, y and the unescaped text.
std::optional<DrawnText> parse_text(const std::string& event, int color) {
  if (event.rfind("text ", 0) != 0) return std::nullopt;
  DrawnText t;
  t.color = color;
  std::size_t pos = 5;
  t.x = std::stoi(event.substr(pos));
  pos = event.find(' ', pos) + 1;
  t.y = std::stoi(event.substr(pos));
  pos = event.find('"', pos) + 1;
  // The loop stops before the last character, the closing quote. A backslash is dropped and the
  // character after it kept, so an escaped quote or backslash comes out as one character.
  for (; pos + 1 < event.size(); ++pos) {
    if (event[pos] == '\\') ++pos;
    t.text += event[pos];
  }
  return t;
}

std::vector<DrawnText> texts_of(const std::vector<std::string>& events, int color) {
  std::vector<DrawnText> out;
  for (const std::string& e : events) {
    // A text event carries no colour, so the last colour event before it counts; texts ahead of
    // the first one get the colour passed in.
    if (e.rfind("color ", 0) == 0) color = std::stoi(e.substr(6));
    if (auto t = parse_text(e, color)) out.push_back(*t);
  }
  return out;
}

}  // namespace

bool CdGridTest::run_grid_keys(const std::vector<host::ScriptedKey>& keys) {
  start({});
  host_->queue_keys(keys);
  try {
    cdcontents::run_cd_contents();
  } catch (const host::RunStopped&) {
    return false;
  }
  return true;
}

bool CdGridTest::run_grid(const std::string& keys) {
  std::vector<host::ScriptedKey> scripted;
  for (char c : keys) scripted.push_back({{static_cast<std::uint8_t>(c), 0}});
  return run_grid_keys(scripted);
}

int letter_color_in(const host::Framebuffer& frame, std::uint8_t letter, int x, int y) {
  const auto pixel = [&frame](int px, int py) {
    return frame.pixels[static_cast<std::size_t>(py * host::kScreenWidth + px)];
  };
  // Only the glyph's set pixels are compared, so the background does not matter. A glyph without
  // set pixels also gives -1.
  int color = -1;
  const screen::Glyph& g = screen::kFont8x8[letter];
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      if ((g[static_cast<std::size_t>(row)] & (0x80 >> col)) == 0) continue;
      const int p = pixel(x + col, y + row);
      if (color >= 0 && p != color) return -1;
      color = p;
    }
  }
  return color;
}

bool description_box_empty_in(const host::Framebuffer& frame) {
  // The inside of the frame: 28 text rows from 224 to 447, and 76 columns of 8 pixels from 9 to
  // 616, after the border character at x = 1.
  for (int y = 224; y < 448; ++y) {
    for (int x = 9; x < 617; ++x) {
      if (frame.pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)] != 0) return false;
    }
  }
  return true;
}

int CdGridTest::letter_color(std::uint8_t letter, int x, int y) const {
  return letter_color_in(*host_->frame(), letter, x, y);
}

bool CdGridTest::description_box_empty() const {
  return description_box_empty_in(*host_->frame());
}

std::vector<std::string> CdGridTest::events_after_key(std::size_t from_end) const {
  const std::vector<std::string> events = trace_events();
  std::size_t seen = 0;
  for (std::size_t i = events.size(); i-- > 0;) {
    // The count goes up on key events alone. After the keys "3*", 0 gives what follows the star
    // and 1 what follows the 3; with too few keys the whole trace is returned.
    if (events[i].rfind("key ", 0) == 0 && seen++ == from_end) {
      return {events.begin() + static_cast<std::ptrdiff_t>(i) + 1, events.end()};
    }
  }
  return events;
}

std::vector<DrawnText> CdGridTest::texts_after_key(std::size_t from_end) const {
  // The colour in force at that point is the last one set before it.
  const std::vector<std::string> events = trace_events();
  const std::vector<std::string> after = events_after_key(from_end);
  int color = -1;
  // The bound leaves out the events in after, so the scan ends with the key itself.
  for (std::size_t i = 0; i + after.size() < events.size(); ++i) {
    if (events[i].rfind("color ", 0) == 0) color = std::stoi(events[i].substr(6));
  }
  return texts_of(after, color);
}

std::vector<DrawnText> CdGridTest::all_texts() const {
  return texts_of(trace_events(), -1);
}

std::size_t char_count(const std::string& utf8) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: é is two bytes and counts
  // once.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

bool only_plain_letters(const std::string& utf8) {
  static const std::string allowed[] = {"é", "á", "í", "ó", "ú"};
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c < 0x7F) {
      ++i;
      continue;
    }
    bool found = false;
    for (const std::string& a : allowed) {
      if (utf8.compare(i, a.size(), a) == 0) {
        i += a.size();
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

std::string repeat(std::size_t n, const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace test_support
