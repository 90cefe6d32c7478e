// The leak checker of the sanitizer build reads these: the D-Bus library that SDL's X11
// video uses keeps a buffer for the life of the process, which no caller can free.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
