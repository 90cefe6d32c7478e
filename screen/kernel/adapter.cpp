/*
 * Each attachment saves the thread's previous adapter and restores it when destroyed, so nested
 * ones must end in reverse order.
 */
#include "screen/kernel/adapter.h"

#include <stdexcept>

namespace screen {

namespace detail {
void no_run() {
  throw std::logic_error("no machine attached");
}
}  // namespace detail

AttachedAdapter::AttachedAdapter(Adapter& adapter) : outer_(detail::current_adapter) {
  detail::current_adapter = &adapter;
}

AttachedAdapter::~AttachedAdapter() {
  detail::current_adapter = outer_;
}

}  // namespace screen
