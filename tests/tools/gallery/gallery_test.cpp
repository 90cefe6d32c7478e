// The gallery of the README: the committed pictures and table match what the program draws
// now, the README's block is replaced only between its two marker lines, and the icon is the
// intro's red letter.

#include "tools/gallery/gallery.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <set>

#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"
#include "tools/gallery/icon.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramDir;

constexpr const char* kRemedy = "; run `make gallery` and commit docs/gallery and README.md";

TEST(Gallery, TheCommittedPicturesAreWhatTheProgramDrawsNow) {
  ProgramDir dir;
  gallery::write_gallery(dir / "gallery", PLAMEN_DRIVER_FILE);
  const fs::path committed = fs::path(PLAMEN_SOURCE_DIR) / "docs" / "gallery";
  std::set<std::string> names;
  for (const gallery::GalleryScreen& screen : gallery::kGalleryScreens) {
    const std::string file = std::string(screen.name) + ".png";
    names.insert(file);
    ASSERT_TRUE(fs::exists(committed / file))
        << "docs/gallery/" << file << " is missing" << kRemedy;
    EXPECT_TRUE(test_support::file_bytes(dir / "gallery" / file) ==
                test_support::file_bytes(committed / file))
        << "docs/gallery/" << file << " is stale" << kRemedy;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(committed)) {
    const std::string file = entry.path().filename().string();
    EXPECT_FALSE(entry.path().extension() == ".png" && names.count(file) == 0)
        << "docs/gallery/" << file << " shows no screen of the gallery" << kRemedy;
  }
}

TEST(Gallery, TheReadmeShowsTheTableOfTheScreens) {
  const std::optional<std::string> block =
      gallery::gallery_block(test_support::file_bytes(fs::path(PLAMEN_SOURCE_DIR) / "README.md"));
  ASSERT_TRUE(block.has_value()) << "README.md has lost its gallery marker lines";
  EXPECT_TRUE(*block == gallery::gallery_table("docs/gallery"))
      << "the README's gallery table is stale" << kRemedy;
}

TEST(Gallery, OnlyTheLinesBetweenTheMarkersAreReplaced) {
  struct Case {
    const char* text;
    const char* result;  // nullptr: the text is refused
  };
  const Case cases[] = {
      {"a\n<!-- gallery:start -->\nold\nlines\n<!-- gallery:end -->\nb\n",
       "a\n<!-- gallery:start -->\nNEW\n<!-- gallery:end -->\nb\n"},
      {"<!-- gallery:start -->\n<!-- gallery:end -->",
       "<!-- gallery:start -->\nNEW\n<!-- gallery:end -->"},
      {"a\r\n<!-- gallery:start -->\r\nold\r\n<!-- gallery:end -->\r\n",
       "a\r\n<!-- gallery:start -->\r\nNEW\n<!-- gallery:end -->\r\n"},
      {"no markers at all\n", nullptr},
      {"<!-- gallery:start -->\nno end\n", nullptr},
      {"<!-- gallery:end -->\nend before start\n<!-- gallery:start -->\n", nullptr},
      {"text <!-- gallery:start -->\n<!-- gallery:end -->\n", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> out = gallery::with_gallery_block(c.text, "NEW\n");
    if (c.result == nullptr) {
      EXPECT_FALSE(out.has_value()) << c.text;
    } else {
      EXPECT_EQ(out.value_or("(refused)"), c.result) << c.text;
    }
  }
}

TEST(Gallery, AReadmeWithoutMarkersIsLeftAloneAndTheToolFails) {
  ProgramDir dir;
  const std::string readme = "# A README\n\nwithout the gallery's lines\n";
  dir.write_file("README.md", readme);
  const std::string cmd = std::string(PLAMEN_GALLERY_BINARY) + " --out '" +
                          (dir / "pictures").string() + "' --readme '" +
                          (dir / "README.md").string() + "' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read_file("README.md"), readme);
  EXPECT_FALSE(fs::exists(dir / "pictures")) << "nothing is drawn for a README it cannot update";
}

// The icon is the intro's first letter: its stem is red (4) on the background (0), which the
// intro has turned blue.
TEST(Gallery, TheIconIsTheIntrosRedLetterOnItsBlueBackground) {
  const runner::Picture icon = gallery::draw_icon(PLAMEN_DRIVER_FILE);
  ASSERT_EQ(icon.width, 256);
  ASSERT_EQ(icon.height, 256);
  // The stem of the size-13 "P" at (13, 100) covers x = 26 to 51 on the screen; (35, 150) lies
  // in it. The letter is cut from (4, 92), doubled and centred with 16 pixels around it.
  EXPECT_EQ(icon.at(16 + (35 - 4) * 2, 16 + (150 - 92) * 2), 4);
  EXPECT_EQ(icon.at(0, 0), 0);
  EXPECT_EQ(icon.at(255, 255), 0);
  EXPECT_EQ(icon.palette[0], (host::Rgb{0x00, 0x00, 0xAA}));
  EXPECT_EQ(icon.palette[4], (host::Rgb{0xAA, 0x00, 0x00}));
}

}  // namespace
