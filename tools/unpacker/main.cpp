// The unpacker that the CD contents rubric starts for its first item, in place of the DOS
// program at C:\DEKOMP\Pkunzip.exe: ARCHIVE TARGET, both as DOS paths, as the command tail
// gives them ("Attack.zip C:\OBSAHCD\ATTACK").

#include <fcntl.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/files/below_folder.h"
#include "host/files/dos_name.h"
#include "host/files/dos_path.h"
#include "host/files/shown_name.h"
#include "host/help_option.h"
#include "tools/unpacker/unpack.h"

namespace {

constexpr std::string_view kUsage =
    "usage: Pkunzip.exe ARCHIVE TARGET\n"
    "  unpacks the ZIP file ARCHIVE into the folder TARGET, a DOS path such as\n"
    "  C:\\OBSAHCD\\ATTACK (drive C: is the folder C in the current folder)\n";

int refused(const std::string& dos_path, const char* why) {
  std::cerr << "refused " << host::shown_dos_path(dos_path) << ": " << why << "\n";
  return unpacker::kBadCall;
}

// Why a walk below the current folder did not reach a path, as a refusal of the path.
const char* refusal_of(int error) {
  if (error == EACCES) return "permission denied";
  if (error == ENAMETOOLONG) return "the path is too long";
  return "the path leaves its drive";
}

// The host path of one of the two DOS paths, or nothing after the refusal is reported.
std::optional<std::filesystem::path> mapped(const std::string& dos_path) {
  host::DosPathRefusal why = host::DosPathRefusal::kNone;
  auto path = host::map_dos_path(dos_path, &why);
  if (!path) {
    refused(dos_path, why == host::DosPathRefusal::kTooLong ? "the path is too long"
                                                            : "the path leaves its drive");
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
  // Both paths are walked from the current folder, opened once, and used through what the
  // walks opened from then on.
  host::Fd here(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  host::Reached file = host::open_below(here.get(), *archive, host::Reach::kPlainFile);
  if (file.not_plain) {
    std::cerr << "cannot read " << host::shown_dos_path(request.archive_name)
              << ": it is not a file\n";
    return unpacker::kBadArchive;
  }
  if (!file.fd.valid()) {
    if (file.error == ELOOP || file.error == EXDEV)
      return refused(request.archive_name, refusal_of(file.error));
    std::cerr << "cannot read " << host::shown_dos_path(request.archive_name) << ": "
              << std::strerror(file.error) << "\n";
    return unpacker::kBadArchive;
  }
  host::Reached parent =
      target->has_parent_path()
          ? host::open_below(here.get(), target->parent_path(), host::Reach::kFolderMade)
          : host::Reached{std::move(here)};
  if (!parent.fd.valid()) {
    if (parent.not_made) {
      std::cerr << "cannot create the folder " << host::shown_dos_path(request.target_name) << ": "
                << std::strerror(parent.error) << "\n";
      return unpacker::kWriteFailed;
    }
    return refused(request.target_name, refusal_of(parent.error));
  }
  request.archive = std::move(file.fd);
  request.parent = std::move(parent.fd);
  request.target = host::find_dos_name(request.parent.get(), target->filename().string());
  return unpacker::unpack_archive(request, std::cout, std::cerr);
}
