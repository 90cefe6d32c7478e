// The unpacker that the CD contents rubric starts for its first item, in place of the DOS
// program at C:\DEKOMP\Pkunzip.exe: ARCHIVE TARGET, both as DOS paths, as the command tail
// gives them ("Attack.zip C:\OBSAHCD\ATTACK").

#include <iostream>
#include <string>

#include "screen/dos_path.h"
#include "tools/unpacker/unpack.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: Pkunzip.exe ARCHIVE TARGET\n"
                 "  unpacks the ZIP file ARCHIVE into the folder TARGET, a DOS path such as\n"
                 "  C:\\OBSAHCD\\ATTACK (drive C: is the folder C in the current folder)\n";
    return unpacker::kBadCall;
  }
  unpacker::Request request;
  request.archive_name = argv[1];
  request.target_name = argv[2];
  const auto archive = screen::map_dos_path(request.archive_name);
  if (!archive) {
    std::cerr << "refused " << request.archive_name << ": the path leaves its drive\n";
    return unpacker::kBadCall;
  }
  const auto target = screen::map_dos_path(request.target_name);
  if (!target) {
    std::cerr << "refused " << request.target_name << ": the path leaves its drive\n";
    return unpacker::kBadCall;
  }
  request.archive = *archive;
  request.target = *target;
  return unpacker::unpack_archive(request, std::cout, std::cerr);
}
