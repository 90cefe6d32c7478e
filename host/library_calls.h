#pragma once
// Calls taken from a shared library that is loaded only when first needed (dlopen): each is
// looked up by name, and a library that lacks one is not used at all.

#include <dlfcn.h>

namespace host {

// Sets call to the function name of library; whether library has it.
template <typename Call>
bool find_call(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

}  // namespace host
