// The viewer's layout model on small hand-written pages: no window is involved.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/textio.h"
#include "standins/PGSHOW/layout.h"
#include "tests/support/scratch.h"

namespace kpz::pgshow {
namespace {

// Lays out pages written to a scratch folder and checks which text lands on which line of which
// sheet. The fixture's helpers write forms and pages with their leading lines, lay_out() reads the
// folder together with the installed forms, and text() reads one printed row back. Most expected
// positions follow from a sheet holding 66 lines, numbered 0 to 65, so tests fill a sheet almost
// to its end and then place the block under test. Other tests feed damaged input, where a file may
// be refused by exception but lines handed over directly must still be laid out.
const std::string kStamp = "   0   0   0   0   0   0        岸壁-1";

class ViewerLayout : public testing::Test {
 protected:
  void write(const std::string& name, const std::vector<std::string>& lines) {
    // A fatal failure here leaves only this helper, not the test that called it.
    ASSERT_EQ(write_text_lines(folder_ / name, lines), "");
  }
  // A form of the given lines under its own name.
  void form(const std::string& name, const std::vector<std::string>& lines) {
    // A form file starts with its name and its line count; the printed lines follow.
    std::vector<std::string> all = {name, std::to_string(lines.size())};
    all.insert(all.end(), lines.begin(), lines.end());
    write(name, all);
  }
  void page(const std::string& name, const std::string& title, const std::vector<std::string>& body) {
    std::vector<std::string> all = {title, kStamp};
    all.insert(all.end(), body.begin(), body.end());
    write(name, all);
  }
  Document lay_out() { return lay_out_folder(default_sources(folder_.path(), KPZ_INSTALLED_DIR)); }
  // at() throws on a sheet or line that does not exist, so a wrong index fails the test instead of
  // reading past the end.
  static std::string text(const Document& d, int sheet, int line) { return row_text(d.sheets.at(sheet).rows.at(line)); }
  // The line of the first row reading the text on a sheet, or -1.
  static int find_line(const Document& d, int sheet, const std::string& wanted) {
    for (int i = 0; i < kLines; ++i)
      if (text(d, sheet, i) == wanted) return i;
    return -1;
  }
  // Gives count printed lines but twice as many page lines, since each row is a placement followed
  // by its field.
  static std::vector<std::string> lines_of(int count, const std::string& prefix) {
    std::vector<std::string> body;
    for (int i = 0; i < count; ++i) {
      body.push_back("$0  R.PFM");
      body.push_back("01  " + prefix + std::to_string(i));
    }
    return body;
  }
  // R.PFM is nothing but a marker, so a row printed through it reads exactly as its field value.
  void SetUp() override { form("R.PFM", {"{01}"}); }
  ScratchFolder folder_;
};

TEST_F(ViewerLayout, FieldValuesPrintOverTheFormFromTheMarkerColumn) {
  form("A.PFM", {"  φ = {04}      度", "{05}x", "{99}"});
  page("RPTQ1000.PDT", "設計条件", {"$0  A.PFM", "04   ───", "99  自由な文", "$0  1行.PFM", "$0  1行.PFM", "99  次の行"});
  const Document d = lay_out();
  ASSERT_EQ(d.sheets.size(), 1u);
  // The marker's 4 columns and the 6 blanks after it give 10 columns. The value takes 1 + 3 * 2 =
  // 7, which leaves 3 blanks, and 度 keeps its column.
  EXPECT_EQ(text(d, 0, 0), "  φ =  ───   度");  // the value is " ───", one blank kept
  EXPECT_EQ(text(d, 0, 1), "    x");  // an unfilled marker prints blanks
  EXPECT_EQ(text(d, 0, 2), "自由な文");
  EXPECT_EQ(text(d, 0, 3), "");  // the installed one-line form without a field: an empty line
  EXPECT_EQ(text(d, 0, 4), "次の行");
  EXPECT_EQ(d.sheets[0].project, "岸壁-1");
  EXPECT_EQ(d.sheets[0].title, "設計条件");
}

TEST_F(ViewerLayout, TrailBytesOfDoubleByteCharactersAreNoMarkupOrMarkers) {
  // ソ and 表 end in '\', ＋ in '{', ± and 図 in '}'.
  form("表ソ.PFM", {"ソ表＋{01}±図"});
  // A K record takes two lines of the file, its numbers and then its text, so these lines make a
  // single record.
  write("図.PZK", {"図.PZK  図", "46 5", "K  100  200   60   60    0 2", "表\\U2ソ"});
  page("RPTQ1000.PDT", "表", {"$M1 表ソ＋±", "$0  表ソ.PFM       図.PZK", "01  ±＋"});
  const Document d = lay_out();
  EXPECT_EQ(text(d, 0, 0), "表ソ＋±");
  // The value ±＋ is four columns wide, just the width of the marker it replaces, so the ± of the
  // form follows it directly.
  EXPECT_EQ(text(d, 0, 1), "ソ表＋±＋±図");
  ASSERT_EQ(d.sheets[0].figures.size(), 1u);
  ASSERT_EQ(d.sheets[0].figures[0].figure.records.size(), 1u);
  // The record keeps the markup in its text as written; parsing does not resolve it.
  EXPECT_EQ(d.sheets[0].figures[0].figure.records[0].text, "表\\U2ソ");
}

TEST_F(ViewerLayout, MarkupRaisesAndLowersWithoutTakingAColumn) {
  form("U.PFM", {"kN/m$U2$Z {01}|"});
  page("RPTQ1000.PDT", "t", {"$0  U.PFM", "01  δ$Sd$Z"});
  const Document d = lay_out();
  EXPECT_EQ(text(d, 0, 0), "kN/m2 δd |");
  // Cells are counted in columns: kN/m fills 0 to 3, the raised 2 is at 4 and the blank at 5. δ
  // starts at 6 and is two wide, so d stands at 8, not 7.
  const auto& cells = d.sheets[0].rows[0].cells;
  EXPECT_EQ(cells[4].ch, "2");
  EXPECT_EQ(cells[4].shift, Shift::Raised);
  EXPECT_EQ(cells[5].shift, Shift::None);
  EXPECT_EQ(cells[6].ch, "δ");
  EXPECT_EQ(cells[6].width, 2);
  EXPECT_EQ(cells[8].ch, "d");
  EXPECT_EQ(cells[8].shift, Shift::Lowered);
}

TEST_F(ViewerLayout, PagesInPageNumberOrderEachOnANewSheet) {
  page("RPTQ2001.PDT", "二", {"$0  R.PFM", "01  b"});
  page("RPTQ1000.PDT", "一", {});  // a page without forms is a sheet with its header only
  page("rptq0999.pdt", "零", {"$0  R.PFM", "01  a"});
  // Not a page by its extension, so it must add no sheet. The lower-case .pdt above does count as
  // a page.
  write("RPTQ1000.BAK", {"x", kStamp});
  const Document d = lay_out();
  ASSERT_EQ(d.sheets.size(), 3u);
  EXPECT_EQ(d.sheets[0].title, "零");
  EXPECT_EQ(d.sheets[1].title, "一");
  EXPECT_EQ(d.sheets[2].title, "二");
  EXPECT_EQ(d.sheets[2].number, 3);
}

TEST_F(ViewerLayout, RunningHeaderRepeatsAfterASheetBreakUntilTheTableEnds) {
  form("H.PFM", {"  層  {77}", "  ──"});
  std::vector<std::string> body = {"$0  H.PFM", "77  海底面", "$H  H.PFM", "77  海底面"};
  const auto rows = lines_of(70, "行");
  body.insert(body.end(), rows.begin(), rows.end());
  body.insert(body.end(), {"$0  1行.PFM", "$H", "$F"});
  const auto after = lines_of(70, "後");
  body.insert(body.end(), after.begin(), after.end());
  page("RPTQ1000.PDT", "t", body);
  const Document d = lay_out();
  ASSERT_GE(d.sheets.size(), 3u);
  EXPECT_EQ(text(d, 0, 0), "  層  海底面");
  EXPECT_EQ(text(d, 0, 2), "行0");
  EXPECT_EQ(text(d, 0, 65), "行63");
  EXPECT_EQ(text(d, 1, 0), "  層  海底面");  // the header with its fields
  EXPECT_EQ(text(d, 1, 1), "  ──");
  EXPECT_EQ(text(d, 1, 2), "行64");
  EXPECT_EQ(text(d, 1, 7), "行69");
  EXPECT_EQ(text(d, 1, 8), "");  // the spacer
  EXPECT_EQ(text(d, 1, 9), "後0");
  EXPECT_EQ(text(d, 2, 0), "後57");  // after "$F" no header is repeated
}

TEST_F(ViewerLayout, TableHeaderStaysWithItsFirstRow) {
  form("H.PFM", {"見出し"});
  std::vector<std::string> body = lines_of(65, "前");
  body.insert(body.end(), {"$0  H.PFM", "$H  H.PFM", "$0  R.PFM", "01  行", "$0  R.PFM", "01  次"});
  page("RPTQ1000.PDT", "t", body);
  const Document d = lay_out();
  ASSERT_EQ(d.sheets.size(), 2u);
  EXPECT_EQ(text(d, 0, 65), "");
  EXPECT_EQ(text(d, 1, 0), "見出し");  // once, not repeated above itself
  EXPECT_EQ(text(d, 1, 1), "行");
  EXPECT_EQ(text(d, 1, 2), "次");
}

TEST_F(ViewerLayout, KeepTogetherAndHeadingsMoveOn) {
  std::vector<std::string> body = lines_of(60, "a");
  // The heading and the seven b lines make the 8 lines to keep, but after 60 lines only 6 are
  // left, so the block starts a new sheet.
  body.insert(body.end(), {"$R  8", "$M1 見出し一"});
  const auto kept = lines_of(7, "b");
  body.insert(body.end(), kept.begin(), kept.end());
  // Heading 1 + 7 + 58 = 66 lines fill the second sheet exactly, so 見出し二 opens the third.
  const auto fill = lines_of(58, "c");
  body.insert(body.end(), fill.begin(), fill.end());
  body.insert(body.end(), {"$M2 見出し二"});  // would be the last line of the sheet
  body.insert(body.end(), {"$0  R.PFM", "01  d", "$0  R.PFM", "01  e"});
  page("RPTQ1000.PDT", "t", body);
  const Document d = lay_out();
  ASSERT_EQ(d.sheets.size(), 3u);
  EXPECT_EQ(text(d, 0, 59), "a59");
  EXPECT_EQ(text(d, 0, 60), "");
  EXPECT_EQ(text(d, 1, 0), "見出し一");
  EXPECT_EQ(text(d, 1, 1), "b0");
  EXPECT_EQ(text(d, 1, 65), "c57");
  EXPECT_EQ(text(d, 2, 0), "見出し二");
  EXPECT_EQ(text(d, 2, 1), "d");
  EXPECT_EQ(d.sheets[1].rows[0].style, RowStyle::Heading1);
}

TEST_F(ViewerLayout, KeepTogetherThatFitsDoesNotBreak) {
  std::vector<std::string> body = lines_of(50, "a");
  // The limit case: 50 + 16 = 66, so the kept block ends on the very last line without a break.
  body.insert(body.end(), {"$R  16", "$M1 見出し"});
  const auto kept = lines_of(15, "b");
  body.insert(body.end(), kept.begin(), kept.end());
  page("RPTQ1000.PDT", "t", body);
  const Document d = lay_out();
  ASSERT_EQ(d.sheets.size(), 1u);
  EXPECT_EQ(text(d, 0, 50), "見出し");
  EXPECT_EQ(text(d, 0, 65), "b14");
}

TEST_F(ViewerLayout, GluedBlockTakesTheBlockBeforeAlong) {
  form("TWO.PFM", {"two 1", "two 2"});
  std::vector<std::string> body = lines_of(64, "a");
  body.insert(body.end(), {"$0  R.PFM", "01  lead", "$2  TWO.PFM"});
  page("RPTQ1000.PDT", "t", body);
  const Document d = lay_out();
  ASSERT_EQ(d.sheets.size(), 2u);
  EXPECT_EQ(text(d, 0, 64), "");
  EXPECT_EQ(text(d, 1, 0), "lead");
  EXPECT_EQ(text(d, 1, 1), "two 1");
  EXPECT_EQ(text(d, 1, 2), "two 2");
}

TEST_F(ViewerLayout, FigureWithAFormOverlaysItAndKeepsTheTallerHeight) {
  form("F.PFM", {"f1", "f2", "f3"});
  const std::vector<std::string> figure = {"F.PZK  図", "46 10", "L    0    0 4000  953 0 2", "# comment",
                                           "Q    0    0 4000  953 0 3"};
  write("F.PZK", figure);
  std::vector<std::string> body = lines_of(3, "a");
  body.insert(body.end(), {"$0  F.PFM      F.PZK", "$0  R.PFM", "01  after"});
  page("RPTQ1000.PDT", "t", body);
  const Document d = lay_out();
  ASSERT_EQ(d.sheets[0].figures.size(), 1u);
  const PlacedFigure& placed = d.sheets[0].figures[0];
  EXPECT_EQ(placed.top_line, 3);
  EXPECT_EQ(placed.figure.height_lines, 10);
  EXPECT_EQ(text(d, 0, 3), "f1");
  EXPECT_EQ(text(d, 0, 13), "after");  // 3 + 10 lines
  // The # line counts as no record, so only L and Q remain.
  ASSERT_EQ(placed.figure.records.size(), 2u);
  EXPECT_EQ(placed.figure.records[1].kind, 'Q');

  // Given as lines, a garbled record keeps what it has and a text record without
  // its text line is dropped; as a file, such a figure is refused.
  std::vector<std::string> garbled = figure;
  garbled.back() = "Q 0 0 x";
  garbled.push_back("K 1 2 3 4 0 2");
  const Figure parsed = parse_figure(garbled);
  ASSERT_EQ(parsed.records.size(), 2u);
  EXPECT_EQ(parsed.records[1].kind, 'Q');
  EXPECT_EQ(parsed.records[1].numbers.size(), 2u);
  write("F.PZK", garbled);
  try {
    // Must throw; the line after it is reached only if the file was accepted.
    lay_out();
    ADD_FAILURE() << "a garbled figure file was laid out";
  } catch (const RefusedFile& refused) {
    EXPECT_EQ(refused.message, "図ファイル(F.PZK)の5行目は図ファイルの形式ではありません。");
  }
}

TEST(ViewerGeometry, FigureUnitsAreToScaleAcrossTheBody) {
  const SheetGeometry g;
  // 4000 units span the 92 columns, 6200/65 units one line.
  EXPECT_NEAR(g.figure_x_mm(4000) - g.figure_x_mm(0), kColumns * g.column_mm, 1e-9);
  // 6200/65 is about 95.4 units a line and 4000/92 about 43.5 a column. For the box below to be
  // square, a line must be about 2.19 times as high as a column is wide.
  EXPECT_NEAR(g.figure_y_mm(0, 6200.0 / 65) - g.figure_y_mm(0, 0), g.line_mm, 1e-9);
  EXPECT_NEAR(g.figure_y_mm(5, 0) - g.figure_y_mm(0, 0), 5 * g.line_mm, 1e-9);
  // A 1000 x 1000 box is square on paper.
  EXPECT_NEAR(g.figure_x_mm(1000) - g.figure_x_mm(0), g.figure_y_mm(0, 1000) - g.figure_y_mm(0, 0), 1e-9);
  // The body fits A4 with room for header and footer.
  EXPECT_LT(g.body_bottom_mm() + 10, g.height_mm);
  EXPECT_GT(g.left_mm, 10);
}

TEST_F(ViewerLayout, MissingFormsAndFiguresPrintANote) {
  page("RPTQ1000.PDT", "t",
       {"$0  NONE.PFM", "01  x", "$1                  NONE.PZK", "$0  ../A.PFM", "$0  R.PFM", "01  after"});
  const Document d = lay_out();
  EXPECT_EQ(text(d, 0, 0), "＊ 様式ファイル NONE.PFM がありません");
  EXPECT_EQ(text(d, 0, 1), "＊ 図ファイル NONE.PZK がありません");
  EXPECT_EQ(text(d, 0, 2), "＊ 様式ファイル名 ../A.PFM にフォルダが含まれています");
  EXPECT_EQ(text(d, 0, 3), "after");
  EXPECT_EQ(d.sheets[0].rows[0].style, RowStyle::Note);
}

TEST_F(ViewerLayout, FormLongerThanASheetIsSplit) {
  std::vector<std::string> tall;
  for (int i = 0; i < 70; ++i) tall.push_back("t" + std::to_string(i));
  form("TALL.PFM", tall);
  page("RPTQ1000.PDT", "t", {"$0  R.PFM", "01  a", "$0  TALL.PFM"});
  const Document d = lay_out();
  // It starts on a sheet of its own and runs over to the next.
  ASSERT_EQ(d.sheets.size(), 3u);
  EXPECT_EQ(text(d, 0, 0), "a");
  EXPECT_EQ(text(d, 1, 0), "t0");
  // 66 of the 70 lines fill the second sheet, and t66 to t69 run over to the third.
  EXPECT_EQ(text(d, 1, 65), "t65");
  EXPECT_EQ(text(d, 2, 0), "t66");
}

// The layout takes whatever lines it is given; the files themselves are refused
// before it when they are not text of a page's layout.
TEST_F(ViewerLayout, GarbledPagesNeverStopTheLayout) {
  const std::string garbled("\xff\x81\r\n$0\r\n$H\r\n99\r\n$R  -5\r\n$M9 x\r\n$2  R.PFM\r\n01  \x83", 45);
  std::vector<std::string> lines;
  // The lossy conversion turns bytes that are no valid text into some string, so the layout can be
  // tried on lines a strict reader would refuse.
  for (const auto& line : split_lines(garbled)) lines.push_back(from_cp932_lossy(line));
  const Sources sources = default_sources(folder_.path(), KPZ_INSTALLED_DIR);
  // A page with no lines at all, not even title and stamp, still gets its own sheet.
  EXPECT_EQ(lay_out_pages(sources, {{"RPTQ1000.PDT", {}}, {"RPTQ1001.PDT", lines}}).sheets.size(), 2u);

  // Each case is refused at a different point: bytes that cannot be read as text, a missing first
  // line, and a sound title and stamp followed by an unknown $M9. The same $M9 passes when given
  // as lines above.
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {garbled, "帳票ファイル(RPTQ1001.PDT)の1行目は文字として読めません(テキストファイルではありません)。"},
      {"", "帳票ファイル(RPTQ1001.PDT)の1行目がありません(帳票ファイルの形式ではありません)。"},
      {"t\r\n" + to_cp932(kStamp).value() + "\r\n$M9 x\r\n", "帳票ファイル(RPTQ1001.PDT)の3行目は帳票ファイルの形式ではありません。"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(write_file_bytes_atomic(folder_ / "RPTQ1001.PDT", c.bytes), "");
    try {
      lay_out();
      ADD_FAILURE() << c.message;
    } catch (const RefusedFile& refused) {
      EXPECT_EQ(refused.message, c.message);
    }
  }
}

TEST_F(ViewerLayout, RandomBytesInPagesFormsAndFiguresNeverCrash) {
  // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(21);
  // Scraps of real syntax get further into the parsers than plain noise would. G.PFM and G.PZK are
  // among them so that a page can name the damaged form and figure written in each round.
  const std::string pieces[] = {"$0  ", "$1", "$2  ", "$H", "$F", "$R  ", "$M", "{", "}", "{9", "9}", "\\U", "$U",
                                "$Z", "R.PFM", "G.PZK", "G.PFM", " ", "99", "\r\n", "\n", "\x83", "\x5c", "-",
                                "70000", "46 ", "K ", "L ", "Y 1 2", "\xff", "─"};
  auto garbage = [&](int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes += pieces[random() % std::size(pieces)];
    return bytes;
  };
  for (int round = 0; round < 200; ++round) {
    ASSERT_EQ(write_file_bytes_atomic(folder_ / "G.PFM", garbage(40)), "");
    ASSERT_EQ(write_file_bytes_atomic(folder_ / "G.PZK", garbage(40)), "");
    const std::string page = garbage(120);
    ASSERT_EQ(write_file_bytes_atomic(folder_ / "RPTQ1000.PDT", page), "");
    // A file that is not text of its layout is refused; whatever gets through is laid out.
    std::vector<std::string> lines;
    for (const auto& line : split_lines(page)) lines.push_back(from_cp932_lossy(line));
    // The first pass reads the page file strictly and the second hands over its lossy lines. Both
    // still read form and figure from the folder, so either may be refused.
    for (bool from_files : {true, false}) {
      try {
        const Document d = from_files ? lay_out()
                                      : lay_out_pages(default_sources(folder_.path(), KPZ_INSTALLED_DIR),
                                                      {{"RPTQ1000.PDT", lines}});
        ASSERT_GE(d.sheets.size(), 1u);
        // A sheet has all its rows even when little is printed on it; other code indexes rows up
        // to kLines without checking.
        for (const auto& sheet : d.sheets) ASSERT_EQ(sheet.rows.size(), static_cast<std::size_t>(kLines));
      } catch (const RefusedFile& refused) {
        ASSERT_FALSE(refused.message.empty());
      }
    }
  }
}

// The sample's embedment page: the explanatory figure reaches a little below its
// 23 lines, so the layer-load formula after it must stand on a line that no
// horizontal stroke of a figure crosses.
TEST_F(ViewerLayout, TheLayerLoadFormulaStandsClearOfTheFigureAboveIt) {
  const std::filesystem::path out =
      std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_quay_wall_embprint/out";
  for (const char* name : {"RPTQ1003.PDT", "FRE_NEI.PZK"}) std::filesystem::copy_file(out / name, folder_ / name);
  const Document d = lay_out();
  int checked = 0;
  for (const Sheet& sheet : d.sheets) {
    for (int line = 0; line < kLines; ++line) {
      const std::string row = row_text(sheet.rows[static_cast<std::size_t>(line)]);
      if (row.find("層内の荷重強度") == std::string::npos) continue;
      ++checked;
      const auto& cells = sheet.rows[static_cast<std::size_t>(line)].cells;
      // Starts as an empty span; the loop narrows it to the first and last columns that hold
      // something other than a blank.
      int first = kColumns, last = -1;
      for (int c = 0; c < kColumns; ++c)
        if (!cells[static_cast<std::size_t>(c)].ch.empty() && cells[static_cast<std::size_t>(c)].ch != " ")
          first = std::min(first, c), last = c;
      for (const PlacedFigure& f : sheet.figures)
        for (const FigureRecord& r : f.figure.records) {
          // Only level strokes matter: the numbers are x1, y1, x2, y2, and equal y values mean a
          // horizontal line.
          if (r.kind != 'L' || r.numbers.size() < 4 || r.numbers[1] != r.numbers[3]) continue;
          const int stroke_line = f.top_line + static_cast<int>(r.numbers[1] / kFigureUnitsPerLine);
          const double left = std::min(r.numbers[0], r.numbers[2]) / kFigureUnitsPerColumn;
          const double right = std::max(r.numbers[0], r.numbers[2]) / kFigureUnitsPerColumn;
          // The last cell reaches to column last + 1, and a stroke that only touches either edge
          // counts as a hit.
          EXPECT_FALSE(stroke_line == line && left <= last + 1 && right >= first)
              << f.figure.name << " strikes \"" << row << "\"";
        }
    }
  }
  // Without this the test would pass if the formula were not found on any sheet.
  EXPECT_EQ(checked, 1);
}

}  // namespace
}  // namespace kpz::pgshow
