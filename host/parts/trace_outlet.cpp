/*
 * An event is stored as a line, handed to a function, or dropped when the outlet has neither.
 */
#include "host/parts/trace_outlet.h"

namespace host {

TraceOutlet TraceOutlet::kept() {
  TraceOutlet outlet;
  outlet.keep_ = true;
  return outlet;
}

TraceOutlet TraceOutlet::lines_to(std::ostream& out) {
  // The lambda keeps only a reference, so the stream must outlive this outlet and its copies.
  return TraceOutlet(
      [&out](std::uint64_t ms, std::string_view event) { out << ms << ' ' << event << '\n'; });
}

void TraceOutlet::operator()(std::uint64_t ms, std::string_view event) {
  if (keep_) {
    lines_.push_back(trace_line(ms, event));
  } else if (event_) {
    event_(ms, event);
  }
}

std::string trace_line(std::uint64_t ms, std::string_view event) {
  std::string line = std::to_string(ms);
  line += ' ';
  line += event;
  return line;
}

}  // namespace host
