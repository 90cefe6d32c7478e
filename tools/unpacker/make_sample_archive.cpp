// Writes the sample archive Attack.zip that the first CD item installs:
//   make-sample-archive OUT.zip FOLDER NAME...
// packs the files FOLDER/NAME under their names NAME, compressed, with a folder entry before
// the first file of each folder, all dated alike so that every build writes the same bytes.

#include <archive.h>
#include <archive_entry.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "host/help_option.h"

namespace {

// 20 November 1997, noon UTC: the issue's release.
constexpr std::time_t kIssueDate = 880027200;

// Freeing also closes an archive still open, which covers the early returns in main, but the
// result is dropped here.
struct WriterCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// A null data makes a folder entry; an empty string makes a file of size 0. After false, the
// reason is in the archive's error string.
bool add_entry(archive* a, const std::string& name, const std::string* data) {
  std::unique_ptr<archive_entry, EntryFree> e(archive_entry_new());
  archive_entry_set_pathname(e.get(), name.c_str());
  archive_entry_set_filetype(e.get(), data != nullptr ? AE_IFREG : AE_IFDIR);
  archive_entry_set_perm(e.get(), data != nullptr ? 0644 : 0755);
  archive_entry_set_mtime(e.get(), kIssueDate, 0);
  archive_entry_set_size(e.get(), data != nullptr ? static_cast<la_int64_t>(data->size()) : 0);
  if (archive_write_header(a, e.get()) != ARCHIVE_OK) return false;
  // A short count is a failure too, since the header has already declared the full size.
  if (data != nullptr &&
      archive_write_data(a, data->data(), data->size()) != static_cast<la_ssize_t>(data->size())) {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kUsage =
      "usage: make-sample-archive OUT.zip FOLDER NAME... (the files NAME of FOLDER, zipped)\n";
  if (argc == 2 && host::asks_for_help(argv[1])) {
    std::cout << kUsage;
    return 0;
  }
  if (argc < 4) {
    std::cerr << kUsage;
    return 1;
  }
  const std::string out = argv[1];
  const std::string folder = argv[2];
  std::unique_ptr<archive, WriterCloser> a(archive_write_new());
  // The format comes first: the deflate setting applies to the zip format, and both must be set
  // before the archive is opened.
  archive_write_set_format_zip(a.get());
  archive_write_zip_set_compression_deflate(a.get());
  if (archive_write_open_filename(a.get(), out.c_str()) != ARCHIVE_OK) {
    std::cerr << "cannot write " << out << ": " << archive_error_string(a.get()) << "\n";
    return 1;
  }
  std::set<std::string> folders;
  for (int i = 3; i < argc; ++i) {
    const std::string name = argv[i];
    // Each slash ends one folder, outermost first: "a/b/c.txt" gives "a/" at cut 1 and "a/b/" at
    // cut 3, and a name without a slash gives none.
    for (std::size_t cut = name.find('/'); cut != std::string::npos;
         cut = name.find('/', cut + 1)) {
      const std::string dir = name.substr(0, cut + 1);
      // insert reports false in second for a folder already added, so add_entry is skipped and
      // files sharing a folder get one entry for it.
      if (folders.insert(dir).second && !add_entry(a.get(), dir, nullptr)) {
        std::cerr << "cannot add " << dir << ": " << archive_error_string(a.get()) << "\n";
        return 1;
      }
    }
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that did not open. An empty file sets the fail state on bytes, not on in, so
    // it passes and is packed with no data.
    if (!in) {
      std::cerr << "cannot read " << folder << "/" << name << "\n";
      return 1;
    }
    const std::string data = bytes.str();
    if (!add_entry(a.get(), name, &data)) {
      std::cerr << "cannot add " << name << ": " << archive_error_string(a.get()) << "\n";
      return 1;
    }
  }
  // Closing writes the zip's central directory, so it can still fail; it is called here, ahead of
  // the deleter, to have that failure reported.
  if (archive_write_close(a.get()) != ARCHIVE_OK) {
    std::cerr << "cannot finish " << out << ": " << archive_error_string(a.get()) << "\n";
    return 1;
  }
  return 0;
}
