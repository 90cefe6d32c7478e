// The issue as a document: the committed docs/issue.md is what the program draws now, and the
// README links it.

#include "tools/gallery/book.h"

#include <gtest/gtest.h>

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
  EXPECT_NE(
      test_support::file_bytes(fs::path(PLAMEN_SOURCE_DIR) / "README.md").find("(docs/issue.md)"),
      std::string::npos)
      << "the README links docs/issue.md";
}

}  // namespace
