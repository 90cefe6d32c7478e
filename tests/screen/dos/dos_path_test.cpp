// DOS paths on this machine and the programs run through them: drive C: is the folder C of the
// program's folder, names match whatever their case, and nothing outside the drive is reached.

#include "host/files/dos_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host/files/below_folder.h"
#include "screen/dos/console.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each case once with openat2 and once without.
template <typename Case, std::size_t N>
std::vector<std::pair<Case, bool>> cross(const Case (&cases)[N]) {
  std::vector<std::pair<Case, bool>> out;
  for (const bool openat2 : {true, false}) {
    for (const Case& c : cases) out.emplace_back(c, openat2);
  }
  return out;
}

class DosPath : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fs::create_directories(at("c/Dekomp"));
    fs::create_directories(at("outside"));
    touch(at("c/Dekomp/PKUNZIP.EXE"));
    touch(at("ATTACK.ZIP"));
    touch(at("outside/PKUNZIP.EXE"));
  }
  // A path of the program's folder.
  fs::path at(const fs::path& p) const { return dir_.path() / p; }
  static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
  // A program that writes the arguments it was given, one per line, to the file out.
  static void write_recorder(const fs::path& p, const std::string& out) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " << out << "\n";
    fs::permissions(p, fs::perms::owner_all);
  }
};

// The path as the letters give it, then walked from the open folder as the host walks it,
// with openat2 and as on a kernel without it.
TEST_F(DosPath, MapsOntoTheDriveFolderOrRefuses) {
  fs::create_directory_symlink(at("outside"), at("c/VEN"));
  fs::create_directory_symlink("Dekomp", at("c/UVNITR"));
  fs::create_directories(at("c/OBSAHCD/ATTACK"));
  const host::Fd folder(::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY));
  const struct {
    const char* dos_path;
    const char* mapped;     // nullptr: refused by the letters
    const char* host_path;  // nullptr: refused by the walk
  } cases[] = {
      {"C:\\DEKOMP\\Pkunzip.exe", "C/DEKOMP/Pkunzip.exe", "c/Dekomp/PKUNZIP.EXE"},
      {"c:/dekomp/pkunzip.exe", "C/dekomp/pkunzip.exe", "c/Dekomp/PKUNZIP.EXE"},
      {"C:\\DEKOMP\\..\\DEKOMP\\.\\Pkunzip.exe", "C/DEKOMP/Pkunzip.exe", "c/Dekomp/PKUNZIP.EXE"},
      {"C:\\OBSAHCD\\ATTACK", "C/OBSAHCD/ATTACK", "c/OBSAHCD/ATTACK"},
      {"Attack.zip", "Attack.zip", "ATTACK.ZIP"},
      // No link inside the drive is followed, even one that stays inside it.
      {"C:\\UVNITR\\Pkunzip.exe", "C/UVNITR/Pkunzip.exe", nullptr},
      {"C:\\VEN\\Pkunzip.exe", "C/VEN/Pkunzip.exe", nullptr},
      {"C:\\..\\outside\\Pkunzip.exe", nullptr, nullptr},
      {"C:\\DEKOMP\\..\\..\\outside\\Pkunzip.exe", nullptr, nullptr},
      {"..\\outside", nullptr, nullptr},
      {"C:", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  struct OpenatAgainAtTheEnd {
    ~OpenatAgainAtTheEnd() { host::use_openat2(true); }
  } restore;
  for (const auto& [c, openat2] : cross(cases)) {
    SCOPED_TRACE(std::string(c.dos_path) + (openat2 ? " with openat2" : " with openat"));
    host::use_openat2(openat2);
    const auto mapped = host::map_dos_path(c.dos_path);
    if (c.mapped == nullptr) {
      EXPECT_FALSE(mapped.has_value()) << mapped->string();
      continue;
    }
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(mapped->generic_string(), c.mapped);
    const bool folder_wanted = c.host_path != nullptr && fs::is_directory(at(c.host_path));
    host::Reached reached = host::open_below(
        folder.get(), *mapped, folder_wanted ? host::Reach::kFolder : host::Reach::kPlainFile);
    if (c.host_path == nullptr) {
      EXPECT_FALSE(reached.fd.valid());
      EXPECT_EQ(reached.error, ELOOP);
      continue;
    }
    ASSERT_TRUE(reached.fd.valid()) << std::strerror(reached.error);
    struct stat got {};
    struct stat want {};
    ASSERT_EQ(::fstat(reached.fd.get(), &got), 0);
    ASSERT_EQ(::stat(at(c.host_path).c_str(), &want), 0);
    EXPECT_EQ(got.st_ino, want.st_ino);
  }
}

// Drive C itself may be a link, which is how a reader puts it elsewhere: the walk goes on in
// the folder it points to, and no further link is followed there.
TEST_F(DosPath, TheDriveFolderMayBeALink) {
  fs::rename(at("c"), at("outside/drive"));
  fs::create_directory_symlink(at("outside/drive"), at("C"));
  fs::create_directory_symlink(at("outside"), at("outside/drive/VEN"));
  const host::Fd folder(::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY));
  const host::Reached program =
      host::open_below(folder.get(), "C/DEKOMP/Pkunzip.exe", host::Reach::kProgram);
  EXPECT_TRUE(program.fd.valid()) << std::strerror(program.error);
  EXPECT_EQ(host::open_below(folder.get(), "C/VEN/PKUNZIP.EXE", host::Reach::kProgram).error,
            ELOOP);
}

TEST_F(DosPath, RunProgramRunsTheFileDirectlyWithTheTailSplitAtBlanks) {
  // The program runs in the program's folder, where it writes the file.
  write_recorder(at("c/Dekomp/PKUNZIP.EXE"), "args.txt");
  screen::run_program("C:\\DEKOMP\\Pkunzip.exe", "  Attack.zip   C:\\OBSAHCD\\ATTACK ");
  std::ifstream in(at("args.txt"));
  const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "[Attack.zip]\n[C:\\OBSAHCD\\ATTACK]\n");
  EXPECT_EQ(trace_events().back(),
            "run \"C:\\\\DEKOMP\\\\Pkunzip.exe\" \"  Attack.zip   C:\\\\OBSAHCD\\\\ATTACK \"");
}

TEST_F(DosPath, RunProgramPassesSilentlyOverWhatItMustNotOrCannotStart) {
  // Reachable only by leaving the drive, through a link, or by a search of PATH.
  write_recorder(at("outside/PKUNZIP.EXE"), "ran.txt");
  fs::create_directory_symlink(at("outside"), at("c/VEN"));
  write_recorder(at("path/PROBE"), "ran.txt");
  const std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", (at("path").string() + ":" + old_path).c_str(), 1);
  // Present but not a program.
  touch(at("c/Dekomp/README.TXT"));
  for (const char* program : {"C:\\..\\outside\\Pkunzip.exe", "C:\\VEN\\Pkunzip.exe", "PROBE",
                              "C:\\DEKOMP\\README.TXT", "C:\\NENI\\Pkunzip.exe", "C:\\DEKOMP"}) {
    SCOPED_TRACE(program);
    EXPECT_NO_THROW(screen::run_program(program, "Attack.zip"));
    EXPECT_FALSE(fs::exists(at("ran.txt")));
  }
  ::setenv("PATH", old_path.c_str(), 1);
}

}  // namespace
