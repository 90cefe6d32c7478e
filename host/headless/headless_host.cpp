/*
 * Builds the parts of the headless machine and hands them to ModularHost, keeping them alive for
 * as long as the host.
 */
#include "host/headless/headless_host.h"

#include <string>
#include <utility>

namespace host {

// Members initialise in the struct's declaration order: input before clock, clock before speaker,
// storage before programs.
HeadlessParts::HeadlessParts(HeadlessOptions options)
    : storage(options.folder),
      console(options.echo_console),
      trace(std::move(options.trace)),
      display(options.display),
      clock(input, options.until_ms),
      speaker(clock, options.record_audio, options.audio_out),
      programs(storage, options.child_limit_s, [this](unsigned limit_s) {
        if (trace) trace(clock.now_ms(), "killed " + std::to_string(limit_s));
      }) {}

ModularHost<FileStorage>::Parts HeadlessParts::parts() {
  return {input, display, speaker, clock, programs, storage, console, trace};
}

HeadlessHost::HeadlessHost(Options options)
    : HeadlessHost(std::make_unique<HeadlessParts>(std::move(options))) {}

// The base is initialised before parts_, so parts() runs before the pointer is moved from.
HeadlessHost::HeadlessHost(std::unique_ptr<HeadlessParts> parts)
    : ModularHost(parts->parts()), parts_(std::move(parts)) {}

}  // namespace host
