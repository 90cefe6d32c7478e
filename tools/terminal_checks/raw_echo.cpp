// plamen-raw-echo: the floor the terminal host is measured against. It puts the terminal in
// raw mode, as the host does, then writes back each byte it reads, at once, until Ctrl+C or
// the end of its input, and gives the terminal back as it was.

#include <termios.h>
#include <unistd.h>

#include <array>

int main() {
  termios saved{};
  const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  }
  std::array<char, 256> bytes{};
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (n <= 0) break;
    if (write(STDOUT_FILENO, bytes.data(), static_cast<std::size_t>(n)) != n) break;
    if (bytes[static_cast<std::size_t>(n - 1)] == '\x03') break;
  }
  if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}
