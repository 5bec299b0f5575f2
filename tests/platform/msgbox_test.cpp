#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/msgbox.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

using namespace kpz;

namespace {

// Runs f with KPZ_ANSWERS naming a file that holds the given lines; returns stderr.
template <typename F>
std::string with_answers(const ScratchFolder& dir, const std::string& answers, F f) {
  write_file_bytes_atomic(dir / "answers.txt", answers);
  setenv("KPZ_ANSWERS", (dir / "answers.txt").c_str(), 1);
  testing::internal::CaptureStderr();
  f();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("KPZ_ANSWERS");
  return err;
}

}  // namespace

TEST(HeadlessBox, WritesOneLineAndTakesAnswersInOrder) {
  ASSERT_TRUE(is_headless());
  ScratchFolder dir;
  BoxAnswer first{}, second{}, third{};
  std::string err = with_answers(dir, "Yes\nCancel\n", [&] {
    BoxOptions ync{BoxIcon::Information, BoxButtons::YesNoCancel, BoxAnswer::No, false};
    first = message_box("保存確認", "検討条件が更新されています。\n保存しますか？", ync);
    second = message_box("保存確認", "two", ync);
    third = message_box("保存確認", "three", ync);  // no line left: the default
  });
  EXPECT_EQ(first, BoxAnswer::Yes);
  EXPECT_EQ(second, BoxAnswer::Cancel);
  EXPECT_EQ(third, BoxAnswer::No);
  EXPECT_EQ(err,
            "KPZBOX\t保存確認\t検討条件が更新されています。\\n保存しますか？\tYes\n"
            "KPZBOX\t保存確認\ttwo\tCancel\n"
            "KPZBOX\t保存確認\tthree\tNo\n");
  EXPECT_EQ(*read_file_bytes(dir / "answers.txt"), "");
}

TEST(HeadlessBox, AnAnswerTheBoxDoesNotOfferTakesTheDefault) {
  ScratchFolder dir;
  BoxAnswer answer{}, ok{};
  std::string err = with_answers(dir, "Yes\r\nNo\n", [&] {
    answer = message_box("確認", "q", {BoxIcon::Exclamation, BoxButtons::OkCancel, BoxAnswer::Cancel, true});
    ok = message_box("エラー", "e");
  });
  EXPECT_EQ(answer, BoxAnswer::Cancel);
  EXPECT_EQ(ok, BoxAnswer::Ok);  // the line is used up even when it does not fit
  EXPECT_EQ(err, "KPZBOX\t確認\tq\tCancel\nKPZBOX\tエラー\te\tOK\n");
}

TEST(HeadlessBox, WithoutAnswersFileTheDefaultAnswers) {
  unsetenv("KPZ_ANSWERS");
  testing::internal::CaptureStderr();
  EXPECT_EQ(message_box("t", "x", {BoxIcon::Question, BoxButtons::YesNo, std::nullopt, false}), BoxAnswer::Yes);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "KPZBOX\tt\tx\tYes\n");
}

TEST(HeadlessDialog, ScriptedAnswerLines) {
  ScratchFolder dir;
  std::optional<std::string> a, b;
  std::string err = with_answers(dir, "30.5 45\n", [&] {
    a = scripted_dialog_answer("ANGLEDLG");
    b = scripted_dialog_answer("ANGLEDLG");
  });
  EXPECT_EQ(a, "30.5 45");
  EXPECT_FALSE(b);
  EXPECT_EQ(err, "KPZDLG\tANGLEDLG\t30.5 45\nKPZDLG\tANGLEDLG\t\n");
}

// Raw bytes quoted in a box (a damaged file's line) keep the record on one line
// and whole: NUL, CR alone, vertical tab, form feed, the separators a line reader
// may split at, and a backslash that would make "\n" ambiguous.
TEST(HeadlessBox, ControlBytesInATextAreEscapedAndTheRecordStaysOneLine) {
  struct Case {
    std::string text;
    std::string field;
  } cases[] = {
      {"a\r\nb\nc", "a\\nb\\nc"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"x\ry", "x\\x0Dy"},
      {"x\ty\vz\fw", "x\\x09y\\x0Bz\\x0Cw"},
      {"\x1c\x1d\x1e\x1f\x7f", "\\x1C\\x1D\\x1E\\x1F\\x7F"},
      {"C:\\n.dat", "C:\\\\n.dat"},
      {"a\u0085b\u2028c\u2029d", "a\\u0085b\\u2028c\\u2029d"},
      {"表ソ能", "表ソ能"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    message_box("エ\nラー", c.text);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "KPZBOX\tエ\\nラー\t" + c.field + "\tOK\n") << c.field;
  }
}
