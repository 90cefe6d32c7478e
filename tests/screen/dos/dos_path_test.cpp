// DOS paths on this machine and the programs run through them: drive C: is the folder C of the
// program's folder, names match whatever their case, and nothing outside the drive is reached.

#include "host/files/dos_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "screen/dos/console.h"
#include "tests/support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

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

TEST_F(DosPath, MapsOntoTheDriveFolderOrRefuses) {
  fs::create_directory_symlink(at("outside"), at("c/VEN"));
  fs::create_directory_symlink("Dekomp", at("c/UVNITR"));
  const struct {
    const char* dos_path;
    const char* host_path;  // nullptr: refused
  } cases[] = {
      {"C:\\DEKOMP\\Pkunzip.exe", "c/Dekomp/PKUNZIP.EXE"},
      {"c:/dekomp/pkunzip.exe", "c/Dekomp/PKUNZIP.EXE"},
      {"C:\\DEKOMP\\..\\DEKOMP\\.\\Pkunzip.exe", "c/Dekomp/PKUNZIP.EXE"},
      {"C:\\OBSAHCD\\ATTACK", "c/OBSAHCD/ATTACK"},
      {"C:\\UVNITR\\Pkunzip.exe", "c/UVNITR/PKUNZIP.EXE"},
      {"Attack.zip", "ATTACK.ZIP"},
      {"C:\\..\\outside\\Pkunzip.exe", nullptr},
      {"C:\\DEKOMP\\..\\..\\outside\\Pkunzip.exe", nullptr},
      {"C:\\VEN\\Pkunzip.exe", nullptr},
      {"..\\outside", nullptr},
      {"C:", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto mapped = host::map_dos_path(dir_.path(), c.dos_path);
    if (c.host_path == nullptr) {
      EXPECT_FALSE(mapped.has_value()) << c.dos_path << " gave " << mapped->string();
    } else {
      ASSERT_TRUE(mapped.has_value()) << c.dos_path;
      EXPECT_EQ(mapped->lexically_relative(dir_.path()).generic_string(), c.host_path)
          << c.dos_path;
    }
  }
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
