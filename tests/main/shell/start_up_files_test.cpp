// The readers of SYSVER.DAT and PARICAL.DAT.
#include <gtest/gtest.h>

#include "main/shell/start_up_files.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// Quotes protect a comma, so "5.01, rev" stays whole, and an unclosed quote runs to the end of the
// line. An unquoted item ends at the comma and loses its outer blanks, while the inner one of Ver
// 6 stays.
TEST(StartUpFiles, FirstItemFollowsTheItemRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"1.0.0\"", "1.0.0"},     {"  \"5.01, rev\",x", "5.01, rev"}, {"5.02,2024", "5.02"},
      {"  5.03  ,x", "5.03"},     {"\"unclosed", "unclosed"},          {"", ""},
      {"Ver 6", "Ver 6"},
  };
  for (auto [line, item] : cases) EXPECT_EQ(first_item(line), item) << line;
}

TEST(StartUpFiles, ProposedModelFlagComesFromLineTwo) {
  ScratchFolder folder;
  struct Case {
    std::string bytes;
    std::int16_t flag;
  } cases[] = {
      {"$comment 1:ON\r\n 1 \r\n .1 \r\n", 1},
      {"$comment\r\n 0 \r\n", 0},
      {"1\r\n0\r\n", 0},  // line 1 is never the flag
      {"$comment\n1\n", 1},
      {"$comment\r\n", 0},
      {"$comment\r\nx\r\n", 0},
      {"$comment\r\n70000\r\n", 0},
      {"$comment\r\n-1\r\n", -1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(write_file_bytes_atomic(folder / "PARICAL.DAT", c.bytes), "");
    EXPECT_EQ(read_proposed_model_flag(folder / "PARICAL.DAT"), c.flag) << c.bytes;
  }
  EXPECT_FALSE(read_proposed_model_flag(folder / "NONE.DAT").has_value());
}

TEST(StartUpFiles, VersionIsTheFirstItemInUtf8) {
  ScratchFolder folder;
  ASSERT_EQ(write_text_lines(folder / "SYSVER.DAT", {"\"5.0 改\",2024", "ignored"}), "");
  EXPECT_EQ(read_program_version(folder / "SYSVER.DAT"), "5.0 改");
  // An empty file still counts as read and yields an empty version, distinct from the missing file
  // below.
  ASSERT_EQ(write_file_bytes_atomic(folder / "SYSVER.DAT", ""), "");
  EXPECT_EQ(read_program_version(folder / "SYSVER.DAT"), "");
  EXPECT_FALSE(read_program_version(folder / "NONE.DAT").has_value());
}

}  // namespace
}  // namespace kpz
