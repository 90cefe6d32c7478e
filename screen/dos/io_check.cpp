/*
 * Turns a stored file error into the end of the program. File operations translate the host's
 * errno with the dos_error functions and leave the number in io_result, which io_check takes and
 * hands to run_time_error.
 */
#include "screen/dos/io_check.h"

#include <cerrno>
#include <cstdio>

#include "screen/dos/halt.h"
#include "screen/dos/machine.h"

namespace screen {

void run_time_error(int error, CodeLocation where) {
  char report[64];
  std::snprintf(report, sizeof report, "Runtime error %03d at %04X:%04X.\r\n", error, where.segment,
                where.offset);
  machine().host.write_console(report);
  halt_program(error);
}

void io_check(CodeLocation where) {
  int& io_result = machine().io_result;
  const int error = io_result;
  // Cleared before the report, so one failure is taken only once.
  io_result = 0;
  if (error != 0) run_time_error(error, where);
}

namespace {

int common_dos_error(int host_errno) {
  switch (host_errno) {
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kErrAccessDenied;
    case ENOSPC:
      return kErrDiskWrite;
    default:
      // 0 means no shared translation: the callers then choose 100 for a read or 101 for a write.
      return 0;
  }
}

}  // namespace

int dos_error_for_read(int host_errno) {
  const int e = common_dos_error(host_errno);
  return e != 0 ? e : kErrDiskRead;
}

int dos_error_for_write(int host_errno) {
  const int e = common_dos_error(host_errno);
  return e != 0 ? e : kErrDiskWrite;
}

}  // namespace screen
