/*
 * Carries calls between the program and the page's JavaScript, in both directions. Calls out go
 * through EM_JS stubs, which get text as a pointer and a length and turn it into a JavaScript
 * string, or pass memory addresses on as they are. Events come in through the exported plamen_
 * functions, which hand them to the listener last set, or answer 0 or an empty string while there
 * is none. For a key press the page must fill the shared string buffer before it calls
 * plamen_key_down.
 */
#include "host/web/page.h"

#include <emscripten.h>

// The functions below run in the page; Module.page is set up by page_glue.js. Their bodies are
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(double, js_now_ms, (), { return performance.now(); });
// The await suspends the C++ call stack until the promise settles, so the exported functions below
// can run in the middle of a wait.
EM_ASYNC_JS(void, js_wait, (int what, double timeout_ms), {
  await Module.page.sleep(what, timeout_ms);
});
EM_JS(void, js_present, (const void* rgba, const int* rects, int count), {
  Module.page.present(rgba, rects, count);
});
EM_JS(void, js_show_text, (const char* text, int length), {
  Module.page.showText(UTF8ToString(text, length));
});
EM_JS(void, js_set_tone, (double hz), { Module.page.speaker.set(hz); });
EM_JS(void, js_show_pointer, (int visible), { Module.page.showPointer(visible != 0); });
EM_JS(void, js_write_console, (const char* text, int length), {
  Module.page.writeConsole(UTF8ToString(text, length));
});
EM_JS(int, js_tracing_asked, (), { return Module.page.tracing ? 1 : 0; });
EM_JS(void, js_trace, (const char* line, int length), {
  Module.page.trace.push(UTF8ToString(line, length));
});
EM_JS(int, js_stored_settings_length, (), { return Module.page.storedSettingsLength(); });
// No length is passed, so out must already have the size that js_stored_settings_length gave.
EM_JS(void, js_stored_settings, (char* out), { Module.page.copyStoredSettings(out); });
EM_JS(int, js_store_settings, (const char* bytes, int length), {
  return Module.page.storeSettings(bytes, length) ? 1 : 0;
});
// Counts UTF-8 bytes, not JavaScript characters; -1 keeps "no link" apart from a link with empty
// keys, which gives 0.
EM_JS(int, js_link_keys_length, (), {
  const keys = Module.page.linkKeys();
  return keys === null ? -1 : lengthBytesUTF8(keys);
});
// stringToUTF8 counts the closing NUL in its limit, so out needs length + 1 bytes.
EM_JS(void, js_link_keys, (char* out, int length), {
  stringToUTF8(Module.page.linkKeys(), out, length + 1);
});
EM_JS(void, js_ended, (int exit_code, int settings_fault), {
  Module.page.ended(exit_code, settings_fault !== 0);
});
// clang-format on

namespace host::web::page {

namespace {

Listener* listener = nullptr;

// Where the page writes the code and key strings of a key press before calling plamen_key_down.
struct KeyStrings {
  // The page gets only the address of code, so key must stay 32 bytes after it; each holds at most
  // 31 bytes and a NUL.
  char code[32];
  char key[32];
};
KeyStrings key_strings{};

}  // namespace

double now_ms() {
  return js_now_ms();
}
void wait(Waiting what, double timeout_ms) {
  js_wait(static_cast<int>(what), timeout_ms);
}
void present(const std::uint32_t* rgba, const int* rects, int count) {
  js_present(rgba, rects, count);
}
void show_text(std::string_view lines) {
  js_show_text(lines.data(), static_cast<int>(lines.size()));
}
void set_tone(double hz) {
  js_set_tone(hz);
}
void show_pointer(bool visible) {
  js_show_pointer(visible ? 1 : 0);
}
void write_console(std::string_view text) {
  js_write_console(text.data(), static_cast<int>(text.size()));
}
bool tracing_asked() {
  return js_tracing_asked() != 0;
}
void trace(std::string_view line) {
  js_trace(line.data(), static_cast<int>(line.size()));
}

std::optional<std::string> stored_settings() {
  const int length = js_stored_settings_length();
  // A negative length means nothing is kept; 0 is a kept but empty file and returns an empty
  // string.
  if (length < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (length > 0) js_stored_settings(bytes.data());
  return bytes;
}
bool store_settings(std::string_view bytes) {
  return js_store_settings(bytes.data(), static_cast<int>(bytes.size())) != 0;
}

std::optional<std::string> link_keys() {
  const int length = js_link_keys_length();
  if (length < 0) return std::nullopt;
  // One byte more for the NUL: keys of 4 bytes, such as {up}, take a buffer of 5, and the resize
  // then cuts it back to 4.
  std::string keys(static_cast<std::size_t>(length) + 1, '\0');
  js_link_keys(keys.data(), length);
  keys.resize(static_cast<std::size_t>(length));
  return keys;
}

void ended(int exit_code, bool settings_fault) {
  js_ended(exit_code, settings_fault ? 1 : 0);
}

void listen(Listener* to) {
  listener = to;
}

}  // namespace host::web::page

// The page's listeners call these; each hands its event to the one listener.
extern "C" EMSCRIPTEN_KEEPALIVE char* plamen_key_strings() {
  return reinterpret_cast<char*>(&host::web::page::key_strings);
}

extern "C" EMSCRIPTEN_KEEPALIVE int plamen_key_down(int flags) {
  using host::web::page::key_strings;
  using host::web::page::listener;
  if (listener == nullptr) return 0;
  // The listener's string views are measured up to the first NUL, so a string that filled its
  // array must still end inside it.
  key_strings.code[sizeof key_strings.code - 1] = '\0';
  key_strings.key[sizeof key_strings.key - 1] = '\0';
  return listener->key(key_strings.code, key_strings.key, flags);
}

extern "C" EMSCRIPTEN_KEEPALIVE int plamen_tap(int x, int y) {
  using host::web::page::listener;
  return listener == nullptr ? 0 : listener->tap(x, y);
}

extern "C" EMSCRIPTEN_KEEPALIVE void plamen_focus_lost() {
  using host::web::page::listener;
  if (listener != nullptr) listener->focus_lost();
}

// The keys of a link to the screen on show, NUL-ended, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plamen_link_keys() {
  // Static, so that the pointer returned outlives the call; the next call overwrites the text.
  static std::string keys;
  using host::web::page::listener;
  keys = listener == nullptr ? std::string() : listener->link_keys();
  return keys.c_str();
}
