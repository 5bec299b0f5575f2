// The page library: formatter widths in CP932 bytes, directive layouts, the stamp
// line and the files as written (CP932, CR LF, whole).

#include <gtest/gtest.h>

#include "platform/textio.h"
#include "reports/common/form_file.h"
#include "reports/common/page_reader.h"
#include "reports/common/report_format.h"
#include "reports/common/report_page.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

namespace kpz::report {
namespace {

TEST(ReportFormat, TextWidthsCountCp932Bytes) {
  struct Case {
    const char* format;
    const char* text;
    const char* expected;
  };
  // ﾀｲ材: two half-width katakana and one double-byte character, 4 bytes.
  const Case cases[] = {
      {"[%-6s]", "ﾀｲ材", "[ﾀｲ材  ]"},   {"[%6s]", "ﾀｲ材", "[  ﾀｲ材]"}, {"[%4s]", "γ", "[  γ]"},
      {"[%-3s]", "～", "[～ ]"},         {"[%5s]", "─", "[   ─]"},     {"[%-7s]", "───", "[─── ]"},
      {"[%.3s]", "ﾀｲ材", "[ﾀｲ]"},        {"[%.4s]", "ﾀｲ材", "[ﾀｲ材]"},  {"[%s]", "海底面", "[海底面]"},
      {"[%2s]", "海底面", "[海底面]"},
  };
  for (const auto& c : cases) EXPECT_EQ(report_format(c.format, c.text), c.expected) << c.format << " " << c.text;
}

TEST(ReportFormat, NumbersFollowPrintf) {
  EXPECT_EQ(report_format("%6.2lf", 1.5), "  1.50");
  // A star takes its number from the arguments, ahead of the value: 3 is the precision here, and 4
  // and 3 are the widths in the next check.
  EXPECT_EQ(report_format("%8.*lf", 3, -0.25), "  -0.250");
  EXPECT_EQ(report_format("%*s|%-*s|", 4, "ab", 3, "c"), "  ab|c  |");
  EXPECT_EQ(report_format("%3d%%", 7), "  7%");
  EXPECT_EQ(report_format("%02d  %5ld %c", 4, 12L, 'x'), "04     12 x");
  // 1234.5 is exact in binary, so the fourth digit is a true tie and goes to the even neighbour:
  // 1.234, not 1.235.
  EXPECT_EQ(report_format("%10.3e", 1234.5), " 1.234e+03");
  EXPECT_EQ(report_format("%s = %6.2lf(m)", "RWL$Sd$Z", 2.0), "RWL$Sd$Z =   2.00(m)");
}

// Sets the name alone. The date and time keep their defaults, which the stamp line prints as six
// zeros. The name is held as CP932 bytes, so a name with kanji has to pass through to_cp932 first,
// while plain ASCII can be given as it is.
kit::CalFileInfo stamp(std::string name_cp932) {
  kit::CalFileInfo info;
  info.name = std::move(name_cp932);
  return info;
}

// A value that rounds to zero prints as a book prints it, without a sign, in
// every width, flag and precision a writer uses; a true negative keeps its sign.
TEST(ReportFormat, ValuesRoundingToZeroPrintNoMinusSign) {
  // The printed digits decide about the sign, not the value: at three decimals -0.0004 becomes
  // 0.000 and loses it, -0.0006 becomes -0.001 and keeps it. The freed place is padded again so
  // that columns stay aligned: %08.3lf still gives eight characters, 0000.000. With the + flag a
  // zero gets a plus.
  const struct {
    const char* format;
    double value;
    const char* expected;
  } cases[] = {
      {"%8.3lf", -0.0, "   0.000"},
      {"%8.3lf", -0.0004, "   0.000"},
      {"%-8.3lf|", -0.0004, "0.000   |"},
      {"%08.3lf", -0.0004, "0000.000"},
      {"%+7.3lf", -0.0004, " +0.000"},
      {"%6.1lf", -0.04, "   0.0"},
      {"%.0lf", -0.4, "0"},
      {"%10.3e", -0.0, " 0.000e+00"},
      {"%8.3lf", -0.0006, "  -0.001"},
      {"%8.3lf", -0.25, "  -0.250"},
      {"%+7.3lf", -1.0, " -1.000"},
      {"%6.2lf", -1e-300, "  0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(report_format(c.format, c.value), c.expected) << c.format << " " << c.value;
  // Each conversion is judged by itself: the middle zero loses its sign, the true negative before
  // it does not, and all three columns stay eight wide.
  EXPECT_EQ(report_format("%8.3lf%8.3lf%8.3lf", -14.311, -0.0, 192.779), " -14.311   0.000 192.779");
}

TEST(ReportPage, HeaderLinesAndStampOfSixZeros) {
  ReportPage page("RPTQ1000.PDT", "設計条件", stamp(*to_cp932("岸壁-1")));
  ASSERT_EQ(page.lines().size(), 2u);  // a page without forms still has its two header lines
  EXPECT_EQ(page.lines()[0], "設計条件");
  EXPECT_EQ(page.lines()[1], "   0   0   0   0   0   0        岸壁-1");
  kit::CalFileInfo dated = stamp("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");  // 31 bytes, unchanged
  dated.stamp = {2026, 12, 17, 9, 5, 0};
  EXPECT_EQ(stamp_line(dated), "2026  12  17   9   5   0        ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
  EXPECT_EQ(project_of_stamp_line(page.lines()[1]), "岸壁-1");
  EXPECT_EQ(project_of_stamp_line(stamp_line(dated)), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
  // The five-digit year moves the name one column to the right, and the name itself starts with a
  // number. Only the first six numbers belong to the stamp, so 2024 stays in the name; the blank
  // at the end is dropped.
  EXPECT_EQ(project_of_stamp_line("12345  12  17   9   5   0        2024 岸壁 "), "2024 岸壁");
  // With fewer than six numbers there is no name to take, and the answer is empty.
  EXPECT_EQ(project_of_stamp_line("   0   0"), "");
  EXPECT_EQ(page_file_name(7), "RPTQ0007.PDT");
  EXPECT_EQ(page_file_name(3034), "RPTQ3034.PDT");
}

TEST(ReportPage, DirectiveLayouts) {
  ReportPage page("RPTQ1000.PDT", "t", stamp(""));
  page.heading(0, "設計条件");
  page.place_form_with_figure("CH_SIJ00.PFM", "CH_SIJ00.PZK");  // 12 characters: four blanks
  page.place_form_with_figure("JO_DTJ.PFM", "JO_DTJ.PZK");      // 10 characters: six blanks
  page.place_figure("SJOKEN0.PZK");
  // The placement shows only in the directive: Glued writes $2 where the default writes $0.
  page.place_form("1行.PFM", Placement::Glued);
  page.fieldf(99, "    RWL$Sd$Z = %6.2lf", 1.25);
  page.field(4, " ───");
  page.keep_together(14);
  page.heading(4, "x");
  const std::vector<std::string> expected = {
      "t",
      "   0   0   0   0   0   0        ",
      "$M0 設計条件",
      "$0  CH_SIJ00.PFM    CH_SIJ00.PZK",
      "$0  JO_DTJ.PFM      JO_DTJ.PZK",
      "$1                  SJOKEN0.PZK",
      "$2  1行.PFM",
      "99      RWL$Sd$Z =   1.25",
      "04   ───",
      "$R  14",
      "$M4 x",
  };
  EXPECT_EQ(page.lines(), expected);
  // The four bytes of "$0  ", the twelve of the form name and four blanks make 20. A figure
  // without a form has blanks in the form's place, so it starts in the same column.
  EXPECT_EQ(page.lines()[3].find("CH_SIJ00.PZK"), 20u);  // column 21
  EXPECT_EQ(page.lines()[5].find("SJOKEN0.PZK"), 20u);
}

TEST(ReportPage, TableHeaderIsDeclaredWithTheSameFieldsAndClosedInOrder) {
  ReportPage page("RPTQ1001.PDT", "t", stamp(""));
  // One call writes the form and its fields twice: under $0 to print them and under $H to declare
  // them as the table's header. Taking both from one list keeps the two from drifting apart.
  page.table_header("JS_DTT1.PFM", {{77, "海底面"}, {1, " 1.00"}});
  page.place_form("JS_DTR1.PFM");
  page.field(1, "2");
  // Closing takes three directives in this order: the form 1行.PFM, a bare $H without a form name,
  // then $F.
  page.end_table();
  const std::vector<std::string> body(page.lines().begin() + 2, page.lines().end());
  const std::vector<std::string> expected = {"$0  JS_DTT1.PFM", "77  海底面", "01   1.00", "$H  JS_DTT1.PFM",
                                             "77  海底面",      "01   1.00", "$0  JS_DTR1.PFM", "01  2",
                                             "$0  1行.PFM",     "$H",        "$F"};
  EXPECT_EQ(body, expected);
}

TEST(ReportPage, WritesCp932WithCrLfAndReplacesTheOldFile) {
  ScratchFolder folder;
  const auto name = (folder / "RPTQ1000.PDT").string();
  write_file_bytes_atomic(name, "old page of an earlier run\r\n");
  // The second byte of both 表 (95 5C) and ソ (83 5C) is the code of the ASCII backslash, so any
  // step that handled the page byte by byte as ASCII text would show up here.
  ReportPage page(name, "表示", stamp(*to_cp932("ソ")));
  page.field(0, "±");
  page.write();
  const auto bytes = read_file_bytes(name);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "\x95\x5c\x8e\xa6\r\n   0   0   0   0   0   0        \x83\x5c\r\n00  \x81\x7d\r\n");
}

TEST(ReportPage, AFileThatCannotBeCreatedEndsWithTheErrorBox) {
  ScratchFolder here;
  // A character without a CP932 code is refused rather than printed as another.
  const auto unconvertible = test::run_engine_routine(here.path(), "", [&] {
    ReportPage page((here / "RPTQ1001.PDT").string(), "\u00e9t\u00e9", stamp(""));
    page.write();
  });
  EXPECT_EQ(unconvertible.exit_code, 1);
  // The box names the file alone, although the page was given its full path. The same holds for
  // the missing folder below.
  EXPECT_EQ(unconvertible.boxes, std::vector<std::string>{"error\t(ERROR)-出力ファイル(RPTQ1001.PDT)に書き込めません.\tOK"});
  EXPECT_FALSE(std::filesystem::exists(here / "RPTQ1001.PDT"));

  ScratchFolder folder;
  const auto name = (folder / "missing" / "RPTQ1000.PDT").string();
  const auto outcome = test::run_engine_routine(folder.path(), "", [&] {
    ReportPage page(name, "t", stamp(""));
    page.write();
  });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], "error\t(ERROR)-出力ファイル(RPTQ1000.PDT)に書き込めません.\tOK");
}

TEST(GeneratedForm, OwnNameCountAndLines) {
  ScratchFolder folder;
  const auto name = (folder / "SEKLST0.PFM").string();
  write_generated_form(name, {"  上載荷重   10.00 kN/m$U2$Z", ""});
  // A generated form opens with its own name exactly as passed, here the full path, then the
  // number of lines. The empty line counts too, hence 2. A file that was not written reads as
  // empty text and fails the comparison.
  EXPECT_EQ(read_file_bytes(name).value_or(""),
            *to_cp932(name + "\r\n2\r\n  上載荷重   10.00 kN/m$U2$Z\r\n\r\n"));
}

TEST(FormTemplate, MarkersAndTheirPrintedColumns) {
  // The first entry is the name and the second the count. A count of 3 takes the next three
  // entries and leaves "extra" out.
  const auto form = parse_form({"X.PFM", "3", "  δ$Sd$Z = {01} 表{02}", "{99}", "ソ{7} {ab} {100}", "extra"});
  EXPECT_EQ(form.name, "X.PFM");
  EXPECT_EQ(form.lines.size(), 3u);
  ASSERT_EQ(form.markers.size(), 3u);  // "{7}", "{ab}" and "{100}" are no markers
  // "  δd = " is 2 + 2 + 1 + 3 = 8 columns; markup takes none.
  EXPECT_EQ(form.markers[0].column, 8);
  EXPECT_EQ(form.markers[0].number, 1);
  EXPECT_EQ(form.markers[1].column, 15);  // after the marker (4) and " 表" (3)
  // Line numbers of markers start at zero and count the form's own lines, without name and count:
  // {99} stands on the second.
  EXPECT_EQ(form.markers[2].line, 1);
  EXPECT_EQ(form.markers[2].number, 99);
}

TEST(FormTemplate, GarbledOrShortCountsTakeWhatIsThere) {
  // The count is an upper limit: 5 with one line present gives that one line. A count that is no
  // number or is negative gives none, and so does a form without any entries.
  EXPECT_EQ(parse_form({"A.PFM", "5", "a"}).lines.size(), 1u);
  EXPECT_EQ(parse_form({"A.PFM", "x", "a"}).lines.size(), 0u);
  EXPECT_EQ(parse_form({"A.PFM", "-3", "a"}).lines.size(), 0u);
  EXPECT_EQ(parse_form({}).lines.size(), 0u);
}

}  // namespace
}  // namespace kpz::report
