/*
 * Makes a new machine current for its thread and puts the outer one back afterwards, so nested
 * runs must end in reverse order.
 */
#include "screen/dos/machine.h"

#include "screen/dos/halt.h"
#include "screen/kernel/graphics.h"

namespace screen {

Machine::Machine(host::Host& run_host) : host(run_host), adapter(run_host, &halt_program) {}

MachineRun::MachineRun(host::Host& run_host)
    : machine_(std::make_unique<Machine>(run_host)),
      attached_adapter_(machine_->adapter),
      outer_(detail::current_machine) {
  detail::current_machine = machine_.get();
  reset_graphics();
  run_host.attach(framebuffer(), machine_->keyboard);
}

MachineRun::~MachineRun() {
  // Members are destroyed in reverse order, so the adapter is detached before its machine is
  // freed.
  detail::current_machine = outer_;
}

}  // namespace screen
