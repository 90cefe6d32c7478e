// The unpacker that the CD contents rubric starts for its first item, in place of the DOS
// program at C:\DEKOMP\Pkunzip.exe: ARCHIVE TARGET, both as DOS paths, as the command tail
// gives them ("Attack.zip C:\OBSAHCD\ATTACK").

#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/dos_path.h"
#include "host/help_option.h"
#include "tools/unpacker/shown_name.h"
#include "tools/unpacker/unpack.h"

namespace {

constexpr std::string_view kUsage =
    "usage: Pkunzip.exe ARCHIVE TARGET\n"
    "  unpacks the ZIP file ARCHIVE into the folder TARGET, a DOS path such as\n"
    "  C:\\OBSAHCD\\ATTACK (drive C: is the folder C in the current folder)\n";

// The host path of one of the two DOS paths, or nothing after the refusal is reported.
std::optional<std::filesystem::path> mapped(const std::string& dos_path) {
  host::DosPathRefusal why = host::DosPathRefusal::kNone;
  auto path = host::map_dos_path(dos_path, &why);
  if (!path) {
    std::cerr << "refused " << unpacker::shown_name(dos_path) << ": "
              << (why == host::DosPathRefusal::kTooLong ? "the path is too long"
                                                        : "the path leaves its drive")
              << "\n";
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  // Names are UTF-8 on this side: the archive library converts a name flagged as UTF-8 into the
  // character set of the locale and gives up on it in a locale without one, whatever the
  // caller's locale is.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  if (argc == 2 && host::asks_for_help(argv[1])) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return unpacker::kBadCall;
  }
  unpacker::Request request;
  request.archive_name = argv[1];
  request.target_name = argv[2];
  const auto archive = mapped(request.archive_name);
  if (!archive) return unpacker::kBadCall;
  const auto target = mapped(request.target_name);
  if (!target) return unpacker::kBadCall;
  request.archive = *archive;
  request.target = *target;
  return unpacker::unpack_archive(request, std::cout, std::cerr);
}
