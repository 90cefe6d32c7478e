#pragma once
// CPU time that the calling thread has used, for tests that compare what a wait costs with what
// a polling peer costs in the same thread.

#include <sys/resource.h>

namespace test_support {

// User and system time of the calling thread, in milliseconds.
inline double thread_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  const long us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                  usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  return static_cast<double>(us) / 1000.0;
}

}  // namespace test_support
