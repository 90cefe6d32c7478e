// The unpacker of the first CD item: what it unpacks, and what it refuses to write.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "host/files/shown_name.h"
#include "host/headless/headless_host.h"
#include "tests/cdcontents/child_run.h"
#include "tests/cdcontents/zip_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"
#include "tools/unpacker/entry_name.h"
#include "tools/unpacker/room.h"
#include "tools/unpacker/unpack.h"

namespace {

namespace fs = std::filesystem;
using test_support::make_zip;
using test_support::ZipEntry;

constexpr const char* kTarget = "C:\\OBSAHCD\\ATTACK";

// The unpacker runs in the folder work/ of a fresh folder, so that whatever climbs out of
// its target still lands where the test can see it.
class Unpacker : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(work_); }

  test_support::ChildResult unpack(const std::string& archive_bytes,
                                   const std::string& target = kTarget) {
    write(work_ / "Attack.zip", archive_bytes);
    return test_support::run_child_in(work_, test_support::kBuiltUnpacker, {"Attack.zip", target});
  }

  static void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  // Every file, folder and link below the fresh folder, by path relative to it.
  std::set<std::string> tree() const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
      out.insert(fs::relative(e.path(), dir_.path()).generic_string());
    }
    return out;
  }

  std::set<std::string> tree_with(std::initializer_list<const char*> more) const {
    std::set<std::string> out = {"EGAVGA.BGI",           "Plamen.cfg", "work",
                                 "work/Attack.zip",      "work/C",     "work/C/OBSAHCD",
                                 "work/C/OBSAHCD/ATTACK"};
    for (const char* m : more) out.insert(m);
    return out;
  }

  fs::path attack_dir() const { return work_ / "C" / "OBSAHCD" / "ATTACK"; }

  // Run as root, the tests give the folder to the user the unprivileged unpacker runs as, so
  // that permissions hold for it.
  void hand_over_to_nobody() const {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chown(dir_.path().c_str(), 65534, 65534), 0);
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
      ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
    }
  }

  // The unpacker's hidden folders beside the target folder.
  std::vector<std::string> hidden_folders() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(attack_dir().parent_path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind(".pkunzip-", 0) == 0 && e.is_directory()) out.push_back(name);
    }
    return out;
  }

  // Names in the target folder that the unpacker made for itself and left behind.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(attack_dir())) {
      if (e.path().filename().string().rfind(".pkunzip-", 0) == 0) out.push_back(e.path());
    }
    return out;
  }

  test_support::ProgramDir dir_;
  fs::path work_ = dir_ / "work";
};

TEST_F(Unpacker, UnpacksFilesAndFoldersIntoTheTargetFolderItCreates) {
  const auto r = unpack(make_zip({{"CTIMNE.TXT", "Ahoj ctenári!\r\n"},
                                  {"MAPY/", "", 040755},
                                  {"MAPY/E1M1.TXT", "Vstupni hala\r\n"},
                                  {"MAPY\\DOS\\E1M2.TXT", "Sklady"},
                                  {"./PRAZDNY.TXT", ""}}));
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      tree(),
      tree_with({"work/C/OBSAHCD/ATTACK/CTIMNE.TXT", "work/C/OBSAHCD/ATTACK/MAPY",
                 "work/C/OBSAHCD/ATTACK/MAPY/E1M1.TXT", "work/C/OBSAHCD/ATTACK/MAPY/DOS",
                 "work/C/OBSAHCD/ATTACK/MAPY/DOS/E1M2.TXT", "work/C/OBSAHCD/ATTACK/PRAZDNY.TXT"}));
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "CTIMNE.TXT"), "Ahoj ctenári!\r\n");
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "MAPY" / "DOS" / "E1M2.TXT"), "Sklady");
  EXPECT_EQ(r.out,
            "Unpacking Attack.zip into C:\\OBSAHCD\\ATTACK\n"
            "  CTIMNE.TXT (16 bytes)\n"
            "  MAPY/E1M1.TXT (14 bytes)\n"
            "  MAPY/DOS/E1M2.TXT (6 bytes)\n"
            "  PRAZDNY.TXT (0 bytes)\n"
            "4 files unpacked.\n");
}

TEST_F(Unpacker, ExistingFoldersOfTheTargetPathAreFoundWhateverTheirCase) {
  fs::create_directories(work_ / "c" / "ObsahCD");
  const auto r = unpack(make_zip({{"A.TXT", "a"}}));
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(test_support::file_bytes(work_ / "c" / "ObsahCD" / "ATTACK" / "A.TXT"), "a");
  EXPECT_FALSE(fs::exists(work_ / "C"));
}

TEST_F(Unpacker, TheSampleArchiveOfTheBuildHoldsTheSampleTexts) {
  const fs::path sample = fs::path(PLAMEN_SOURCE_DIR) / "tools" / "unpacker" / "sample";
  const auto r = unpack(test_support::file_bytes(fs::path(PLAMEN_RUN_DIR) / "Attack.zip"));
  ASSERT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  for (const char* name : {"ATTACK.TXT", "MAPY/SEZNAM.TXT", "MAPY/OBTIZNOS.TXT"}) {
    EXPECT_EQ(test_support::file_bytes(attack_dir() / name),
              test_support::file_bytes(sample / name))
        << name;
  }
}

// Hostile entries: each is refused with its reason, the good entry beside it is unpacked,
// and nothing lands anywhere but in the target folder.
struct HostileCase {
  const char* what;
  ZipEntry entry;
  const char* reason;
  // The name as the message gives it: the reader takes "\" in a name without "/" for "/".
  const char* shown = nullptr;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.what;
}

class HostileEntry : public Unpacker, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileEntry, IsRefusedAndNothingIsWrittenOutsideTheTarget) {
  ZipEntry entry = GetParam().entry;
  if (entry.name == "@absolute") entry.name = (dir_ / "ESCAPED.TXT").string();
  if (entry.data == "@outside") entry.data = dir_.path().string();
  const auto r = unpack(make_zip({entry, {"DOBRY.TXT", "ok"}, {entry.name + "/X.TXT", "x"}}));
  EXPECT_EQ(r.exit_code, unpacker::kRefused);
  const std::string shown = GetParam().shown != nullptr ? GetParam().shown : entry.name;
  EXPECT_NE(r.err.find("refused " + shown + ": " + GetParam().reason), std::string::npos) << r.err;
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "DOBRY.TXT"), "ok");
  const std::set<std::string> files = tree();
  for (const std::string& f : files) {
    EXPECT_TRUE(f.rfind("work/C/OBSAHCD/ATTACK/", 0) == 0 || tree_with({}).count(f) == 1)
        << f << " written outside the target";
  }
  for (const auto& e : fs::recursive_directory_iterator(attack_dir())) {
    EXPECT_FALSE(fs::is_symlink(e.symlink_status())) << e.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileEntry,
    ::testing::Values(
        HostileCase{"up", {"../ESCAPED.TXT", "bad"}, "the name climbs out of the target folder"},
        HostileCase{"far_up",
                    {"MAPY/../../../../ESCAPED.TXT", "bad"},
                    "the name climbs out of the target folder"},
        HostileCase{"backslash_up",
                    {"..\\..\\..\\ESCAPED.TXT", "bad"},
                    "the name climbs out of the target folder",
                    "../../../ESCAPED.TXT"},
        HostileCase{"absolute", {"@absolute", "bad"}, "the name is an absolute path"},
        HostileCase{
            "dos_root", {"\\ESCAPED.TXT", "bad"}, "the name is an absolute path", "/ESCAPED.TXT"},
        HostileCase{"drive", {"C:ESCAPED.TXT", "bad"}, "the name names a drive"},
        HostileCase{"link_out", test_support::zip_link("ODKAZ", "@outside"), "the entry is a link"},
        HostileCase{"link_up", test_support::zip_link("ODKAZ", "../../.."), "the entry is a link"}),
    [](const ::testing::TestParamInfo<HostileCase>& c) { return std::string(c.param.what); });

TEST_F(Unpacker, LinksAlreadyInTheTargetFolderAreNotFollowed) {
  const fs::path outside = dir_ / "outside";
  fs::create_directories(outside);
  write(outside / "victim.txt", "keep");
  fs::create_directories(attack_dir());
  fs::create_directory_symlink(outside, attack_dir() / "MAPY");
  fs::create_symlink(outside / "victim.txt", attack_dir() / "OBET.TXT");
  const auto r = unpack(make_zip({{"MAPY/E1M1.TXT", "bad"}, {"OBET.TXT", "bad"}}));
  EXPECT_EQ(r.exit_code, unpacker::kRefused);
  EXPECT_NE(r.err.find("refused MAPY/E1M1.TXT: a folder on its way is a link"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("refused OBET.TXT: the file to write is a link"), std::string::npos)
      << r.err;
  EXPECT_EQ(test_support::file_bytes(outside / "victim.txt"), "keep");
  EXPECT_FALSE(fs::exists(outside / "E1M1.TXT"));
}

// An existing file is replaced, never written into: a hard link to a file outside drive C,
// planted under the name of an entry, keeps what it held.
TEST_F(Unpacker, AHardLinkPlantedInTheTargetFolderKeepsWhatItHolds) {
  write(dir_ / "victim.txt", "keep");
  fs::create_directories(attack_dir());
  fs::create_hard_link(dir_ / "victim.txt", attack_dir() / "ATTACK.TXT");
  const auto r = unpack(make_zip({{"ATTACK.TXT", "new levels"}}));
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(test_support::file_bytes(dir_ / "victim.txt"), "keep");
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "ATTACK.TXT"), "new levels");
  EXPECT_EQ(fs::hard_link_count(dir_ / "victim.txt"), 1u);
}

// A re-install that fails, wherever it fails, leaves every file of the earlier install as it
// was (the first entry too, when the second fails), and nothing of its own.
TEST_F(Unpacker, AFailedReinstallLeavesTheEarlierFilesAsTheyWere) {
  const std::string old_a(4000, 'a');
  const std::string good = make_zip({{"ATTACK.TXT", old_a}, {"MAPY/E1M1.TXT", old_a}});
  ASSERT_EQ(unpack(good).exit_code, unpacker::kUnpacked);
  write(attack_dir() / "ULOZENO.SAV", "the reader's own");
  std::string bad_crc =
      make_zip({{"ATTACK.TXT", std::string(4000, 'b')}, {"MAPY/E1M1.TXT", std::string(4000, 'b')}});
  bad_crc[bad_crc.rfind("bbbb") - 100] = 'c';
  const struct {
    const char* what;
    std::string bytes;
    int exit_code;
  } cases[] = {
      {"first 100 bytes", good.substr(0, 100), unpacker::kBadArchive},
      {"the second entry's checksum", bad_crc, unpacker::kBadArchive},
      {"grows past its declared size",
       make_zip({{"ATTACK.TXT", "new"}, {"MAPY/E1M1.TXT", std::string(4000, 'b'), 0100644, 0, 10}}),
       unpacker::kBadArchive},
      {"a file of the earlier install where a folder is wanted",
       make_zip({{"MAPY/E1M1.TXT", "new"}, {"ATTACK.TXT/X.TXT", "x"}}), unpacker::kWriteFailed},
      {"a file in one entry and a folder in another",
       make_zip({{"ATTACK.TXT", "new"}, {"NOVE", "file"}, {"NOVE/X.TXT", "x"}}),
       unpacker::kWriteFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = unpack(c.bytes);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(test_support::file_bytes(attack_dir() / "ATTACK.TXT"), old_a);
    EXPECT_EQ(test_support::file_bytes(attack_dir() / "MAPY" / "E1M1.TXT"), old_a);
    EXPECT_EQ(test_support::file_bytes(attack_dir() / "ULOZENO.SAV"), "the reader's own");
    EXPECT_FALSE(fs::exists(attack_dir() / "NOVE"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
  // A re-install that succeeds keeps the reader's own file beside the new ones.
  ASSERT_EQ(unpack(make_zip({{"ATTACK.TXT", "new"}})).exit_code, unpacker::kUnpacked);
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "ATTACK.TXT"), "new");
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "MAPY" / "E1M1.TXT"), old_a);
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "ULOZENO.SAV"), "the reader's own");
}

// An install killed on its way (here by its closed output, after some hundred files) leaves
// the earlier set whole; the next install removes what it left, and only names of the form
// the unpacker makes that no install holds.
TEST_F(Unpacker, AKilledInstallLeavesTheEarlierSetAndTheNextRemovesWhatItLeft) {
  ASSERT_EQ(unpack(make_zip({{"ATTACK.TXT", "old"}})).exit_code, unpacker::kUnpacked);
  write(attack_dir() / ".pkunzip-0123456789abcdef", std::string(1000, 'x'));  // an older kind
  write(attack_dir() / ".pkunzip-notes", "the reader's own");
  write(attack_dir().parent_path() / ".pkunzip-notes", "the reader's own");
  std::vector<ZipEntry> many = {{"ATTACK.TXT", "new"}};
  for (int i = 0; i < 2000; ++i) many.push_back({"MAPY/F" + std::to_string(i) + ".TXT", "x"});
  write(work_ / "Attack.zip", make_zip(many));
  const auto killed = test_support::run_child_in(work_, test_support::kBuiltUnpacker,
                                                 {"Attack.zip", kTarget}, {.closed_output = true});
  EXPECT_EQ(killed.exit_code, -1) << "ended by SIGPIPE";
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "ATTACK.TXT"), "old");
  EXPECT_FALSE(fs::exists(attack_dir() / "MAPY"));
  EXPECT_EQ(hidden_folders().size(), 1u) << "the killed install's own folder";

  const auto next = unpack(make_zip({{"ATTACK.TXT", "next"}}));
  EXPECT_EQ(next.exit_code, unpacker::kUnpacked) << next.err;
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "ATTACK.TXT"), "next");
  EXPECT_EQ(hidden_folders(), std::vector<std::string>{});
  EXPECT_EQ(leftovers(), std::vector<std::string>{attack_dir() / ".pkunzip-notes"});
  EXPECT_TRUE(fs::exists(attack_dir().parent_path() / ".pkunzip-notes"));
}

// A folder of the earlier install that the reader made read-only is replaced like the others,
// and the replaced set is removed whole.
TEST_F(Unpacker, AReadOnlyFolderOfTheEarlierInstallIsReplacedAndRemoved) {
  write(work_ / "Attack.zip", make_zip({{"MAPY/E1M1.TXT", "old"}}));
  hand_over_to_nobody();
  const auto install = [this] {
    return test_support::run_child_in(work_, test_support::kBuiltUnpacker, {"Attack.zip", kTarget},
                                      {.unprivileged = true});
  };
  ASSERT_EQ(install().exit_code, unpacker::kUnpacked);
  fs::permissions(attack_dir() / "MAPY", fs::perms::owner_read | fs::perms::owner_exec);
  write(work_ / "Attack.zip", make_zip({{"MAPY/E1M1.TXT", "new"}}));
  hand_over_to_nobody();
  const auto r = install();
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "MAPY" / "E1M1.TXT"), "new");
  EXPECT_EQ(hidden_folders(), std::vector<std::string>{});
}

// The declared sizes are added up before anything is written: an archive that cannot fit is
// refused whole (1,000 entries of 4 GiB each are more than any disk of the tests has free).
TEST_F(Unpacker, AnArchiveLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsWritten) {
  std::vector<ZipEntry> entries = {{"A.TXT", "a"}};
  for (int i = 0; i < 1000; ++i) {
    entries.push_back({"BIG" + std::to_string(i) + ".BIN", "x", 0100644, 0, 0xFFFFFFFFu});
  }
  const auto r = unpack(make_zip(entries));
  EXPECT_EQ(r.exit_code, unpacker::kWriteFailed);
  EXPECT_EQ(r.err.rfind("refused Attack.zip: its files take 4294967295001 bytes, and "
                        "C:\\OBSAHCD\\ATTACK has only ",
                        0),
            0u)
      << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(attack_dir()));
}

// Names flagged as UTF-8, as the packers of today write them, in whatever locale.
TEST_F(Unpacker, NamesFlaggedAsUtf8AreUnpackedAndShownAsUtf8) {
  const auto r = unpack(make_zip({{"Čtěte mě.txt", "ahoj", 0100644, test_support::kUtf8Name},
                                  {"MAPY/Úroveň 1.TXT", "1", 0100644, test_support::kUtf8Name}}));
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "Čtěte mě.txt"), "ahoj");
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "MAPY" / "Úroveň 1.TXT"), "1");
  EXPECT_NE(r.out.find("  Čtěte mě.txt (4 bytes)\n  MAPY/Úroveň 1.TXT (1 byte)\n"),
            std::string::npos)
      << r.out;
}

// One entry that the host cannot name is refused on its own; what a message shows of a name
// cannot drive the terminal.
TEST_F(Unpacker, ANameTooLongIsRefusedAloneAndNamesAreShownHarmless) {
  const std::string long_name = std::string(256, 'A') + ".TXT";
  const auto r = unpack(make_zip({{long_name, "x"},
                                  {"../\x1b]0;owned\x07\x1b[2J", "x"},
                                  {"MAPY/\x7f\xc2\x9b"
                                   "31m.TXT",
                                   "x"},
                                  {"DOBRY.TXT", "ok"}}));
  EXPECT_EQ(r.exit_code, unpacker::kRefused) << r.err;
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "DOBRY.TXT"), "ok");
  EXPECT_EQ(r.err,
            "refused " + long_name + ": a part of the name is over 255 bytes long\n" +
                "refused ../\\x1B]0;owned\\x07\\x1B[2J: the name holds a control character\n");
  EXPECT_NE(r.out.find("\n  MAPY/\\x7F\\xC2\\x9B31m.TXT (1 byte)\n"), std::string::npos) << r.out;
  const std::string long_target = "C:\\" + std::string(5000, 'D');
  const auto t = unpack(make_zip({{"A.TXT", "a"}}), long_target);
  EXPECT_EQ(t.exit_code, unpacker::kBadCall);
  EXPECT_EQ(t.err, "refused " + long_target + ": the path is too long\n");
}

// An install waits for one that holds the folder beside its target, says so, and goes on once
// that one is done; a wait that outlasts the host's limit on a started program ends there.
TEST_F(Unpacker, AnInstallWaitsForAnotherBesideItsTargetUpToTheHostsLimit) {
  fs::create_directories(attack_dir().parent_path());
  write(work_ / "Attack.zip", make_zip({{"A.TXT", "a"}}));
  const int held = ::open(attack_dir().parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  host::HeadlessHost headless({.child_limit_s = 1, .folder = work_});
  const fs::path out = work_ / "waiting.out";
  EXPECT_EQ(headless.run_program("/bin/sh",
                                 {"-c", "exec '" + test_support::kBuiltUnpacker.string() +
                                            "' Attack.zip 'C:\\OBSAHCD\\ATTACK' >" + out.string()}),
            -1);
  EXPECT_EQ(headless.trace_lines(), std::vector<std::string>{"0 killed 1"});
  EXPECT_EQ(test_support::file_bytes(out),
            "Waiting for another install beside C:\\OBSAHCD\\ATTACK to end\n");
  EXPECT_FALSE(fs::exists(attack_dir()));
  ::close(held);
  const auto r = unpack(make_zip({{"A.TXT", "a"}}));
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(r.out.find("Waiting"), std::string::npos) << r.out;
}

// A write the host refuses is reported with the host's own reason.
TEST_F(Unpacker, ARefusedWriteGivesItsOwnReason) {
  fs::create_directories(work_ / "C" / "OBSAHCD");
  write(work_ / "Attack.zip", make_zip({{"A.TXT", "a"}}));
  hand_over_to_nobody();
  fs::permissions(work_ / "C" / "OBSAHCD", fs::perms::owner_read | fs::perms::owner_exec);
  const auto r = test_support::run_child_in(work_, test_support::kBuiltUnpacker,
                                            {"Attack.zip", kTarget}, {.unprivileged = true});
  fs::permissions(work_ / "C" / "OBSAHCD", fs::perms::owner_all);
  EXPECT_EQ(r.exit_code, unpacker::kWriteFailed);
  EXPECT_EQ(r.err, "cannot create the folder C:\\OBSAHCD\\ATTACK: Permission denied\n");
}

// Archives that cannot be read: refused with a message naming the archive, exit code 2, and
// no half-written file left behind.
TEST_F(Unpacker, AnArchiveItCannotReadIsRefused) {
  const std::string good =
      make_zip({{"PRVNI.TXT", "first"}, {"DRUHY.TXT", std::string(4000, 'z')}});
  std::string bad_crc = good;
  bad_crc[bad_crc.find("zzzz") + 100] = 'y';
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"bad checksum", bad_crc},
      {"not an archive", "Tohle neni ZIP, to je dopis babicce.\r\n"},
      {"empty file", ""},
  };
  // A FIFO in the archive's place is not read: opening it would wait for a writer.
  ::mkfifo((work_ / "Fifo.zip").c_str(), 0644);
  const auto fifo =
      test_support::run_child_in(work_, test_support::kBuiltUnpacker, {"Fifo.zip", kTarget});
  EXPECT_EQ(fifo.exit_code, unpacker::kBadArchive);
  EXPECT_EQ(fifo.err, "cannot read Fifo.zip: it is not a file\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(work_ / "C");
    const auto r = unpack(c.bytes);
    EXPECT_EQ(r.exit_code, unpacker::kBadArchive);
    EXPECT_NE(r.err.find("Attack.zip"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(attack_dir() / "DRUHY.TXT"));
  }
  const auto missing =
      test_support::run_child_in(work_, test_support::kBuiltUnpacker, {"Chybi.zip", kTarget});
  EXPECT_EQ(missing.exit_code, unpacker::kBadArchive);
  EXPECT_NE(missing.err.find("cannot read Chybi.zip"), std::string::npos) << missing.err;
}

// A folder on the way that may not be searched is said to be so, not taken for a way out.
TEST_F(Unpacker, AFolderThatMayNotBeSearchedIsPermissionDenied) {
  fs::create_directories(work_ / "C" / "OBSAHCD");
  write(work_ / "Attack.zip", make_zip({{"A.TXT", "a"}}));
  hand_over_to_nobody();
  fs::permissions(work_ / "C" / "OBSAHCD", fs::perms::owner_read | fs::perms::owner_write);
  for (const char* target : {"C:\\OBSAHCD\\ATTACK", "C:\\OBSAHCD\\SUB\\ATTACK"}) {
    SCOPED_TRACE(target);
    const auto r = test_support::run_child_in(work_, test_support::kBuiltUnpacker,
                                              {"Attack.zip", target}, {.unprivileged = true});
    EXPECT_EQ(r.exit_code, unpacker::kBadCall);
    EXPECT_EQ(r.err, std::string("refused ") + target + ": permission denied\n");
  }
  fs::permissions(work_ / "C" / "OBSAHCD", fs::perms::owner_all);
}

TEST_F(Unpacker, ATargetOutsideTheDriveAndAWrongCallAreRefused) {
  const fs::path outside = dir_ / "outside";
  fs::create_directories(outside);
  fs::create_directories(work_ / "C");
  fs::create_directory_symlink(outside, work_ / "C" / "VEN");
  const std::string archive = make_zip({{"A.TXT", "a"}});
  for (const char* target : {"C:\\..\\ATTACK", "C:\\OBSAHCD\\..\\..\\ATTACK", "C:\\VEN\\ATTACK"}) {
    SCOPED_TRACE(target);
    const auto r = unpack(archive, target);
    EXPECT_EQ(r.exit_code, unpacker::kBadCall);
    EXPECT_EQ(r.err, std::string("refused ") + target + ": the path leaves its drive\n");
  }
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(dir_ / "ATTACK"));
  const auto usage =
      test_support::run_child_in(work_, test_support::kBuiltUnpacker, {"Attack.zip"});
  EXPECT_EQ(usage.exit_code, unpacker::kBadCall);
  EXPECT_EQ(usage.err.rfind("usage: Pkunzip.exe ARCHIVE TARGET\n", 0), 0u) << usage.err;
}

// The name check on its own, as the unpacker applies it to every entry.
TEST(EntryName, IsTakenApartOrRefused) {
  const struct {
    std::string name;
    std::vector<std::string> parts;
    const char* refusal;
  } cases[] = {
      {"CTIMNE.TXT", {"CTIMNE.TXT"}, ""},
      {"MAPY/E1M1.TXT", {"MAPY", "E1M1.TXT"}, ""},
      {"MAPY\\E1M1.TXT", {"MAPY", "E1M1.TXT"}, ""},
      {"MAPY/", {"MAPY"}, ""},
      {"./a//b/./c", {"a", "b", "c"}, ""},
      {"..a/b..", {"..a", "b.."}, ""},
      {"", {}, "the entry has no name"},
      {"./", {}, "the entry has no name"},
      {"..", {}, "the name climbs out of the target folder"},
      {"a/../b", {}, "the name climbs out of the target folder"},
      {"a\\..\\..\\b", {}, "the name climbs out of the target folder"},
      {"/etc/passwd", {}, "the name is an absolute path"},
      {"\\AUTOEXEC.BAT", {}, "the name is an absolute path"},
      {"C:\\AUTOEXEC.BAT", {}, "the name names a drive"},
      {"c:AUTOEXEC.BAT", {}, "the name names a drive"},
      {"a/b:c", {}, "the name names a drive"},
      {std::string("..\0/x", 5), {}, "the name holds a control character"},
      {"A\tB.TXT", {}, "the name holds a control character"},
      {std::string(255, 'a') + "/b", {std::string(255, 'a'), "b"}, ""},
      {"a/" + std::string(256, 'b'), {}, "a part of the name is over 255 bytes long"},
  };
  for (const auto& c : cases) {
    const unpacker::EntryName n = unpacker::check_entry_name(c.name);
    EXPECT_EQ(n.parts, c.parts) << c.name;
    EXPECT_EQ(n.refusal, c.refusal) << c.name;
  }
}

// What a message shows of a name: the characters that would reorder or hide the text around
// them are escaped, byte by byte, as control bytes are.
TEST(ShownName, EscapesWhatCouldDisguiseAName) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Čtěte mě.txt", "Čtěte mě.txt"},
      {"evil\u202Etxt.exe", "evil\\xE2\\x80\\xAEtxt.exe"},     // right-to-left override
      {"a\u2066b\u2069", "a\\xE2\\x81\\xA6b\\xE2\\x81\\xA9"},  // isolates
      {"a\u200Bb\u200Dc\u200Ed", "a\\xE2\\x80\\x8Bb\\xE2\\x80\\x8Dc\\xE2\\x80\\x8Ed"},
      {"\uFEFFbom\u00ADshy\u061Calm", "\\xEF\\xBB\\xBFbom\\xC2\\xADshy\\xD8\\x9Calm"},
      {"tab\there", "tab\\x09here"},
      // The four characters \x1B and the byte ESC look different; so do the separators of
      // lines and paragraphs, and the next line, from a line break.
      {"a\\x1B", "a\\\\x1B"},
      {"a\x1B", "a\\x1B"},
      {"C:\\OBSAHCD", "C:\\\\OBSAHCD"},
      {"a\u2028b\u2029c\u0085d", "a\\xE2\\x80\\xA8b\\xE2\\x80\\xA9c\\xC2\\x85d"},
      {"\u2010hyphen", "\u2010hyphen"},  // a visible neighbour of the escaped ones
  };
  for (const auto& c : cases) EXPECT_EQ(host::shown_name(c.name), c.shown) << c.name;
  // A DOS path keeps its single backslashes between names shown as above, so that a name
  // made to look like an escape still differs from one.
  EXPECT_EQ(host::shown_dos_path("C:\\OBSAHCD\\ATTACK"), "C:\\OBSAHCD\\ATTACK");
  EXPECT_EQ(host::shown_dos_path("C:\\x1B\\a\x1B"), "C:\\x1B\\a\\x1B");
  EXPECT_EQ(host::shown_dos_path("C:\\\x1B"), "C:\\\\x1B");
}

// The room an archive needs: its declared sizes added without wrapping around past 2^64, and
// its entries counted against the free inodes where the file system counts them.
TEST(Room, DeclaredSizesAndInodesMustFit) {
  constexpr std::uint64_t kHalf = (std::uint64_t{1} << 63) - 1;
  const auto declared = [](std::initializer_list<std::uint64_t> sizes) {
    unpacker::Declared d;
    for (const std::uint64_t size : sizes) d.add_entry(size);
    return d;
  };
  const unpacker::FreeRoom plenty{.bytes = UINT64_MAX, .inodes = std::nullopt};
  using unpacker::RoomVerdict;
  EXPECT_EQ(unpacker::check_room(declared({100, 200}), {.bytes = 10'000'000, .inodes = 1000}),
            RoomVerdict::kFits);
  EXPECT_EQ(unpacker::check_room(declared({kHalf}), plenty), RoomVerdict::kFits);
  EXPECT_EQ(unpacker::check_room(declared({kHalf, kHalf}), plenty), RoomVerdict::kTooManyBytes)
      << "with the room to spare, the sum passes 2^64 - 1";
  EXPECT_EQ(unpacker::check_room(declared({kHalf, kHalf, 2}), plenty), RoomVerdict::kTooManyBytes)
      << "the sum itself passes 2^64 - 1";
  EXPECT_TRUE(declared({kHalf, kHalf, 2}).past_limit);
  EXPECT_FALSE(declared({kHalf, kHalf}).past_limit);
  EXPECT_EQ(unpacker::check_room(declared({UINT64_MAX - 100}), plenty), RoomVerdict::kTooManyBytes)
      << "the spare room passes 2^64 - 1";
  EXPECT_EQ(unpacker::check_room(declared({1, 1, 1}), {.bytes = 10'000'000, .inodes = 18}),
            RoomVerdict::kTooManyInodes);
  EXPECT_EQ(unpacker::check_room(declared({1, 1, 1}), {.bytes = 10'000'000, .inodes = 19}),
            RoomVerdict::kFits);
  EXPECT_EQ(unpacker::check_room(declared({1, 1, 1}), {.bytes = 10'000'000, .inodes = 0}),
            RoomVerdict::kTooManyInodes);
}

}  // namespace
