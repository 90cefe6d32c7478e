#pragma once
// Run-time errors of file operations, as the DOS program reported them: the result of the last
// file operation is kept in the machine, and io_check turns a failure into the report
// "Runtime error NNN at SSSS:OOOO." on the text screen and the error number as exit code.

#include <cstdint>

namespace screen {

// Where in the program a check stands; printed in the report.
struct CodeLocation {
  std::uint16_t segment;
  std::uint16_t offset;
};

// DOS error numbers used by the file operations.
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrTooManyFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrDiskRead = 100;
inline constexpr int kErrDiskWrite = 101;
inline constexpr int kErrInvalidNumber = 106;
inline constexpr int kErrRange = 201;

// Ends the program with the report when the last file operation failed.
void io_check(CodeLocation where);
// Reports the error and ends the program.
[[noreturn]] void run_time_error(int error, CodeLocation where);

// The DOS error number for a host errno of a failed read or write.
int dos_error_for_read(int host_errno);
int dos_error_for_write(int host_errno);

}  // namespace screen
