#pragma once
// Where a host's trace goes: every event with the program's time when it happened, to one
// outlet. An empty outlet keeps no trace, so the program formats none; kept() holds the lines
// ("<ms> <event>") for reading afterwards, lines_to() writes them to a stream as they come.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace host {

class TraceOutlet {
 public:
  using Event = std::function<void(std::uint64_t ms, std::string_view event)>;

  TraceOutlet() = default;
  // Any function of the time and the event is an outlet.
  template <typename F>
  requires(!std::is_same_v<std::decay_t<F>, TraceOutlet> &&
           std::is_invocable_v<F&, std::uint64_t, std::string_view>) TraceOutlet(F event)
      : event_(std::move(event)) {}  // NOLINT(google-explicit-constructor)

  static TraceOutlet kept();
  static TraceOutlet lines_to(std::ostream& out);

  explicit operator bool() const { return keep_ || static_cast<bool>(event_); }
  void operator()(std::uint64_t ms, std::string_view event);
  // The lines that an outlet made by kept() holds (each copy its own); none for any other.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Event event_;
  bool keep_ = false;
  std::vector<std::string> lines_;
};

// One trace line: the time, a blank, the event.
std::string trace_line(std::uint64_t ms, std::string_view event);

}  // namespace host
