#include "host/terminal/raw_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace host::terminal {

namespace {

// The alternate screen, no cursor, the host's own keys as plain sequences; and back.
constexpr std::string_view kTake = "\x1b[?1049h\x1b[?25l\x1b[2J";
constexpr std::string_view kGiveBack = "\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l";

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT};
// A new size, a stop asked by the terminal's suspend key, going on after a stop.
constexpr std::array kScreenSignals = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What the signal handlers need, set while the terminal is taken.
termios saved_mode{};
int terminal_in = STDIN_FILENO;
int terminal_out = STDOUT_FILENO;
volatile sig_atomic_t restore_at_crash = 0;
volatile sig_atomic_t end_asked_flag = 0;
volatile sig_atomic_t resized_flag = 0;
volatile sig_atomic_t stop_flag = 0;
volatile sig_atomic_t continued_flag = 0;
std::array<int, 2> signal_pipe{-1, -1};

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void give_back() {
  write_all(terminal_out, kGiveBack);
  tcsetattr(terminal_in, TCSAFLUSH, &saved_mode);
}

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signal_pipe[1], &byte, 1);
}

extern "C" void on_end_signal(int /*signal*/) {
  end_asked_flag = 1;
  wake();
}

extern "C" void on_screen_signal(int signal) {
  if (signal == SIGWINCH) resized_flag = 1;
  if (signal == SIGTSTP) stop_flag = 1;
  if (signal == SIGCONT) continued_flag = 1;
  wake();
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

extern "C" void on_crash_signal(int signal) {
  if (restore_at_crash != 0) give_back();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

RawTerminal::RawTerminal(int in_fd, int out_fd) : in_(in_fd), out_(out_fd) {
  if (isatty(in_) == 0 || isatty(out_) == 0) return;
  if (tcgetattr(in_, &saved_mode) != 0) return;
  terminal_in = in_;
  terminal_out = out_;
  end_asked_flag = 0;
  if (signal_pipe[0] < 0 && pipe2(signal_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  active_ = true;
  resized_flag = 0;
  stop_flag = 0;
  continued_flag = 0;
  for (const int s : kEndSignals) install(s, on_end_signal);
  for (const int s : kScreenSignals) install(s, on_screen_signal);
  for (const int s : kCrashSignals) install(s, on_crash_signal);
  take();
}

RawTerminal::~RawTerminal() {
  if (!active_) return;
  release();
  for (const int s : kCrashSignals) std::signal(s, SIG_DFL);
  for (const int s : kEndSignals) std::signal(s, SIG_DFL);
  for (const int s : kScreenSignals) std::signal(s, SIG_DFL);
}

void RawTerminal::apply() const {
  termios raw = saved_mode;
  cfmakeraw(&raw);
  raw.c_oflag |= OPOST | ONLCR;  // a line break still starts the next line at its left
  // The suspend key stops the process as in any program of the terminal; Ctrl+C and the quit
  // key are bytes for the program.
  raw.c_lflag |= ISIG;
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(in_, TCSAFLUSH, &raw);
  write_all(out_, kTake);
}

void RawTerminal::take() {
  if (!active_ || taken_) return;
  apply();
  taken_ = true;
  restore_at_crash = 1;
}

void RawTerminal::release() {
  if (!active_ || !taken_) return;
  restore_at_crash = 0;
  give_back();
  taken_ = false;
}

int RawTerminal::rows() const {
  winsize size{};
  return ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 ? size.ws_row : 25;
}

int RawTerminal::columns() const {
  winsize size{};
  return ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

void RawTerminal::write(std::string_view bytes) const {
  write_all(out_, bytes);
}

int RawTerminal::signal_fd() const {
  return signal_pipe[0];
}

bool RawTerminal::end_asked() const {
  return end_asked_flag != 0;
}

RawTerminal::Signals RawTerminal::take_signals() {
  std::array<char, 16> drained{};
  while (::read(signal_pipe[0], drained.data(), drained.size()) > 0) {
  }
  Signals seen{.end = end_asked_flag != 0};
  if (resized_flag != 0) {
    resized_flag = 0;
    seen.redraw = true;
  }
  if (stop_flag != 0) {
    stop_flag = 0;
    // Stopped as the suspend key stops a program that does not catch it, with the terminal as
    // the shell expects it; a process that no shell controls goes on at once.
    const bool was_taken = taken_;
    release();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    install(SIGTSTP, on_screen_signal);
    if (was_taken) take();
    continued_flag = 0;
    seen.redraw = true;
  }
  if (continued_flag != 0) {
    // Stopped by another signal: whoever had the terminal meanwhile may have changed it.
    continued_flag = 0;
    if (taken_) apply();
    seen.redraw = true;
  }
  return seen;
}

}  // namespace host::terminal
