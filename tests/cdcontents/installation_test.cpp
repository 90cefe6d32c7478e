// Installing the first item: Q runs the unpacker with the archive and the target folder, the
// files arrive under C/OBSAHCD/ATTACK, and the next key only ends the pause.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cdcontents/cd_grid_fixture.h"
#include "tests/cdcontents/child_run.h"
#include "tests/cdcontents/zip_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using test_support::make_zip;

// The events are compared whole, so this must match the trace exactly: each backslash of the paths
// stands twice in the event's text.
const std::string kRunEvent =
    "run \"C:\\\\DEKOMP\\\\Pkunzip.exe\" \"Attack.zip C:\\\\OBSAHCD\\\\ATTACK\"";

class Installation : public test_support::CdGridTest {
 protected:
  // Call it once per fresh C folder: without an overwrite option, copy_file throws when
  // Pkunzip.exe is already there.
  void install_unpacker() {
    fs::create_directories(dir_ / "C" / "DEKOMP");
    fs::copy_file(test_support::kBuiltUnpacker, dir_ / "C" / "DEKOMP" / "Pkunzip.exe");
    fs::permissions(dir_ / "C" / "DEKOMP" / "Pkunzip.exe", fs::perms::owner_all);
  }
  fs::path attack_dir() const { return dir_ / "C" / "OBSAHCD" / "ATTACK"; }
  // The events from the run on.
  std::vector<std::string> events_from_run() const {
    const std::vector<std::string> events = trace_events();
    // Without a run event, find gives end() and the result is empty, so the callers' checks on
    // size or content fail.
    return {std::find(events.begin(), events.end(), kRunEvent), events.end()};
  }
};

TEST_F(Installation, QUnpacksTheArchiveAndTheNextKeyOnlyEndsThePause) {
  install_unpacker();
  dir_.write_file("Attack.zip", make_zip({{"ATTACK.TXT", "25 novych urovni\r\n"},
                                          {"MAPY/E1M1.TXT", "Vstupni hala\r\n"}}));
  EXPECT_FALSE(run_grid("Qx2"));
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "ATTACK.TXT"), "25 novych urovni\r\n");
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "MAPY" / "E1M1.TXT"), "Vstupni hala\r\n");
  const std::vector<std::string> after = events_from_run();
  // after[0] is the run itself, so indexing up to after[3] needs four events. Key events are in
  // hexadecimal: x is 78, 2 is 32.
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(after[1], "key 78") << "the pause reads x at once, drawing nothing";
  EXPECT_EQ(after[2], "key 32") << "and the grid reads the next key";
  EXPECT_EQ(after[3], "mouse 1");
  EXPECT_EQ(letter_color('C', test_support::kMarkC, 48), 2) << "2 is a grid key again";
}

TEST_F(Installation, TheKeyAfterTheRunIsSwallowedAndTheMessageStays) {
  install_unpacker();
  dir_.write_file("Attack.zip", make_zip({{"ATTACK.TXT", "x"}}));
  EXPECT_FALSE(run_grid("Q2"));
  const std::vector<std::string> after = events_from_run();
  // The list is compared whole: 2 comes directly after the run here, so the pause takes it and no
  // "mouse 1" follows as it does after "Qx2".
  const std::vector<std::string> expected = {kRunEvent, "key 32"};
  EXPECT_EQ(after, expected);
  EXPECT_EQ(letter_color('I', test_support::kMarkI, 32), 2);
  EXPECT_EQ(letter_color('Z', 16, 228), 14) << "the install message is still there";
}

TEST_F(Installation,
       WithoutTheUnpackerOrWithABadArchiveTheScreenBelowItsLinesAndThePauseAreTheSame) {
  install_unpacker();
  dir_.write_file("Attack.zip", make_zip({{"ATTACK.TXT", "x"}}));
  EXPECT_FALSE(run_grid("Qx"));
  // A copy, so that the later runs are compared with a fixed picture.
  const host::Framebuffer installed = *host_->frame();
  const std::vector<std::string> installed_events = trace_events();
  // Without this, a failed first install would make the cases below compare one failure with
  // another.
  ASSERT_TRUE(fs::exists(attack_dir() / "ATTACK.TXT"));

  // An empty archive string means that no file is written. The truncated archive keeps its 40
  // bytes of header and name and 460 of the 1000 data bytes, but loses its whole central
  // directory.
  const struct {
    const char* what;
    bool unpacker;
    std::string archive;
  } cases[] = {
      {"no unpacker", false, make_zip({{"ATTACK.TXT", "x"}})},
      {"no archive", true, ""},
      {"a hostile archive", true, make_zip({{"../UTEK.TXT", "x"}})},
      {"a truncated archive", true,
       make_zip({{"ATTACK.TXT", std::string(1000, 'a')}}).substr(0, 500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that the file checks at the end speak of this run alone and
    // install_unpacker can copy again.
    fs::remove_all(dir_ / "C");
    fs::remove(dir_ / "Attack.zip");
    if (c.unpacker) install_unpacker();
    if (!c.archive.empty()) dir_.write_file("Attack.zip", c.archive);
    EXPECT_FALSE(run_grid("Qx"));
    // The lists include the run event, so the attempt is traced even where there is no unpacker.
    EXPECT_EQ(trace_events(), installed_events);
    // Only what the unpacker printed over the top of the grid differs: at most four lines.
    const std::size_t below = 4 * 16 * host::kScreenWidth;
    // Four lines of 16 pixel rows are skipped, so the comparison starts at row 64.
    EXPECT_TRUE(std::equal(installed.pixels.begin() + below, installed.pixels.end(),
                           host_->frame()->pixels.begin() + below));
    EXPECT_FALSE(fs::exists(attack_dir() / "ATTACK.TXT"));
    // Where "../UTEK.TXT" would land if it were followed from the ATTACK folder.
    EXPECT_FALSE(fs::exists(dir_ / "C" / "OBSAHCD" / "UTEK.TXT"));
  }
}

}  // namespace
