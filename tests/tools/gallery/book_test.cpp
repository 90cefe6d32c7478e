// The issue as a document: the committed docs/issue.md is what the program draws now, and the
// README links it.

#include "tools/gallery/book.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

TEST(Book, TheCommittedIssueIsWhatTheProgramDrawsNow) {
  const std::string now = gallery::issue_book(PLAMEN_DRIVER_FILE, "gallery");
  const fs::path committed = fs::path(PLAMEN_SOURCE_DIR) / "docs" / "issue.md";
  ASSERT_TRUE(fs::exists(committed)) << "docs/issue.md is missing; run `make book` and commit it";
  EXPECT_TRUE(test_support::file_bytes(committed) == now)
      << "docs/issue.md is stale; run `make book` and commit it";
  // Every screen of the reading order is there, the farewell last.
  EXPECT_NE(now.find("## Informace\n"), std::string::npos);
  EXPECT_NE(now.find("## Obsah CD after .\n"), std::string::npos);
  EXPECT_LT(now.find("## Obsah CD after .\n"), now.find("## The exit key K\n"));
  // The CD grid stands once; the CD screens after it show the box below it alone.
  const std::string grid_row = "│Polozka:│";
  EXPECT_EQ(now.find(grid_row), now.rfind(grid_row));
  EXPECT_NE(now.find("## Obsah CD after 2\n"), std::string::npos);
  EXPECT_EQ(now.find(grid_row, now.find("## Obsah CD after 1\n")), std::string::npos);
  // The logo's art rows reach the right edge, as in the picture, rather than half the row.
  const std::size_t art = now.find("\n│▓▓▓");
  ASSERT_NE(art, std::string::npos);
  const std::string row = now.substr(art + 1, now.find('\n', art + 1) - art - 1);
  EXPECT_EQ(std::count_if(row.begin(), row.end(), [](char c) { return (c & 0xC0) != 0x80; }), 80)
      << row;
  EXPECT_NE(
      test_support::file_bytes(fs::path(PLAMEN_SOURCE_DIR) / "README.md").find("(docs/issue.md)"),
      std::string::npos)
      << "the README links docs/issue.md";
}

}  // namespace
