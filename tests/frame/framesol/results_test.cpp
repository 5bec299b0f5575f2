// The result file's layout, the trial over the embedment, the listings and the
// stops of a run that cannot give a result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "frame/framesol/caldata.h"
#include "frame/framesol/program.h"
#include "frame/framesol/springs.h"
#include "tests/frame/framesol/run_harness.h"

namespace kpz::test {
namespace {

// Most tests here fill a Caldata, pass its text through a whole solver run in a scratch folder,
// and check the files, console text and exit code that come back. Tests that need numbers the
// files don't give, or a state the input can't produce, work on the model directly or call the
// solver in their own folder. The helper cuts out the block of single values that opens a result
// file, up to the first empty line, so its size tells where the tables begin.
std::vector<std::string> value_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> values;
  for (const std::string& line : lines) {
    if (line.empty()) break;
    values.push_back(line);
  }
  return values;
}

TEST(ResultFile, ValueBlockAndTableFormByModelTypeAndTitle) {
  struct Case {
    int type;
    const char* title;
    bool commas;
    std::size_t values;
  };
  // The title's ending picks the layout: .csv and .CSV give commas, while the mixed-case .Csv
  // falls back to fixed columns. Model type 3 has nine values in its block, type 1 six.
  const Case cases[] = {
      {1, "R.csv", true, 6}, {2, "R.CSV", true, 6}, {3, "R.Csv", false, 9}, {1, "R_pari.TXT", false, 6},
      {3, "R.csv  ", true, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.title);
    Caldata c;
    c.model_type = k.type;
    c.title = k.title;
    c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
    const SolverRun run = run_solver(c.text());
    std::string name = k.title;
    // Trailing blanks of the title are not part of the file name: for "R.csv  " the last other
    // character is at 4, so everything from 5 on goes.
    name.erase(name.find_last_not_of(' ') + 1);
    ASSERT_TRUE(run.has(name)) << run.console;
    const auto& lines = run.lines(name);
    const auto values = value_lines(lines);
    ASSERT_EQ(values.size(), k.values);
    for (const std::string& v : values) EXPECT_EQ(v.size(), 15u);
    // No point loads: the load-piece header follows the wall table's empty line.
    const std::size_t wall_header = values.size() + 1;
    EXPECT_EQ(lines[wall_header], k.commas ? "h(m),U(m),M(kN・m)" : "       h(m)           U(m)        M(kN・m)");
    const std::string& row = lines[wall_header + 1];
    // Three fields of 15 characters make 45; the comma layout puts a comma after each field, the
    // last one included, which makes 48.
    EXPECT_EQ(row.size(), k.commas ? 48u : 45u);
    std::size_t piece_header = wall_header + 1;
    while (!lines[piece_header].empty()) ++piece_header;
    ++piece_header;
    EXPECT_EQ(lines[piece_header], k.commas ? "h(m),f(kN/m2)" : "       h(m)        f(kN/m2)");
    // Every wall element's upper node, then the toe.
    Caldata probe = c;
    auto m = built_model(probe);
    // The 2 takes off the wall header and the empty line after the rows. With 100 elements and the
    // header at 7, rows fill 8 to 108, the next header is at 110, and 110 - 7 - 2 = 101.
    EXPECT_EQ(piece_header - wall_header - 2, static_cast<std::size_t>(m->wall_element_count() + 1));
    // Type 3 prints one table per pile, with the axial force as a fourth column, and the second
    // pile's last row ends the file: 4 x 15 = 60 characters, or 64 with commas.
    if (k.type == 3) {
      const std::string pile = k.commas ? "h(m),U(m),N(kN),M(kN・m)"
                                        : "       h(m)           U(m)          N(kN)        M(kN・m)";
      EXPECT_EQ(std::count(lines.begin(), lines.end(), pile), 2);
      EXPECT_EQ(lines.back().size(), k.commas ? 64u : 60u);
    }
  }
}

TEST(ResultFile, PointLoadsGetTheirTablePerTie) {
  Caldata c;
  c.title = "R.txt";
  c.point_loads = {{9.0, 16.0}};
  const SolverRun run = run_solver(c.text());
  const auto& lines = run.lines("R.txt");
  auto header = std::find(lines.begin(), lines.end(), "       h(m)        P(kN)");
  ASSERT_NE(header, lines.end());
  // The load comes back as entered, not divided by the tie spacing.
  EXPECT_EQ(*(header + 1), "  0.9000000E+01  0.1600000E+02");
  EXPECT_EQ(*(header + 2), "");
  const auto& force = run.lines("FORCE");
  auto points = std::find(force.begin(), force.end(), "集中荷重");
  ASSERT_NE(points, force.end());
  // Two lines on from the title, because FORCE puts a column header between the title and the
  // first row.
  EXPECT_EQ(*(points + 2), "  0.9000000E+01  0.1600000E+02");
}

// The stages are called one by one instead of through run_solver, because the expected values come
// from the model's end forces, which must be read after the analysis.
TEST(ResultFile, TypeOneScalesTheAnchorMemberPerTie) {
  Caldata c;
  c.tie_spacing = 2.0;
  c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
  ScratchFolder folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  // The reader is given no path, so the current folder must already be the scratch folder and hold
  // CALDATA.
  write_file_bytes_atomic("CALDATA", c.text());
  framesol::FrameModel m;
  const auto control = framesol::read_caldata(m);
  double dr = 0;
  testing::internal::CaptureStdout();
  framesol::analyse_embedment(m, control.iteration_tolerance, dr);
  testing::internal::GetCapturedStdout();
  double largest = 0;
  // Elements count from 1 and the anchor's follow the wall's. Entries 2 and 4 are the moments at
  // an element's two ends, so both are needed to find the largest.
  for (int e = m.wall_element_count() + 1; e <= m.element_count; ++e)
    largest = std::max({largest, std::fabs(m.element_end_forces[e][2]), std::fabs(m.element_end_forces[e][4])});
  const double head_moment = m.element_end_forces[m.wall_element_count() + 1][2];
  framesol::write_results(m);
  auto lines = read_text_lines("RESULT.csv");
  // The folder is restored before the first ASSERT, since a failing ASSERT leaves the test at once
  // and later tests would then start in the scratch folder.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(lines);
  EXPECT_NEAR(parse_field((*lines)[4]), 2 * largest, 1e-6 * largest);
  // The anchorage table follows the load pieces' empty line; its first row is the head.
  std::size_t at = lines->size() - (m.anchor_element_count + 1);
  // The model keeps moments per metre of wall, so a spacing of 2 doubles them. The listing also
  // turns the sign of the moment at an element's upper end.
  EXPECT_NEAR(parse_fields((*lines)[at])[2], -2 * head_moment, 1e-6 * largest + 1e-9);
  EXPECT_EQ((*lines)[at - 1], "h(m),U(m),M(kN・m)");
}

TEST(Trial, EmbedmentGrowsUntilTheLargestMomentSettles) {
  Caldata c;
  // An embedment of 0 asks for the trial, which starts from the ratio instead.
  c.embedment = 0;
  c.start_ratio = 0.5;  // D0 = 5.1
  c.trial_step = 0.2;
  c.trial_tolerance = 0.001;
  c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
  const SolverRun run = run_solver(c.text());
  ASSERT_EQ(run.exit_code, 0) << run.console;
  const auto& table = run.lines("RESULT_DD_Mmax_Tie.csv");
  ASSERT_GE(table.size(), 3u);
  EXPECT_EQ(table[0], "D(m),M1(kN・m),M2(kN・m),T(kN),G1(m),G2(m)");
  std::vector<std::vector<double>> rows;
  for (std::size_t i = 1; i < table.size(); ++i) {
    EXPECT_EQ(table[i].size(), 96u);
    rows.push_back(parse_fields(table[i]));
  }
  // Starting from 0 makes the first row's change |1 - 0| = 1, so the first row cannot count as
  // settled.
  double previous_m2 = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_NEAR(rows[r][0], 5.1 + 0.2 * r, 1e-9);
    const bool settled = std::fabs(1 - previous_m2 / rows[r][2]) < 0.001 && std::fabs(rows[r][5]) > 1e-6;
    const bool at_top = rows[r][0] >= 10.0;
    // Checked in both directions: the last row must meet an ending rule, and no earlier row may
    // have met one.
    EXPECT_EQ(settled || at_top, r + 1 == rows.size()) << r;
    EXPECT_LT(rows[r][5], 0.0);  // the largest embedded moment lies below level 0
    previous_m2 = rows[r][2];
  }
  // A progress block (an empty line, the row number and the change) for every row but the last.
  int blocks = 0;
  std::istringstream console(run.console);
  // The non-empty start value keeps the console's first line from counting as one that follows an
  // empty line.
  std::string line, before = "x";
  while (std::getline(console, line)) {
    if (before.empty() && line.size() == 24) ++blocks;
    before = line;
  }
  EXPECT_EQ(blocks, static_cast<int>(rows.size()) - 1);
  // The value block starts with the embedment of the last row.
  const auto values = value_lines(run.lines("RESULT.csv"));
  // A trial puts the embedment in front of the usual six values, which moves M2 from index 1 to
  // index 2.
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(parse_field(values[0]), rows.back()[0]);
  EXPECT_EQ(parse_field(values[2]), rows.back()[2]);
}

TEST(Trial, ATrialThatCannotEndStopsWithoutAResult) {
  Caldata c;
  c.embedment = 0;
  c.start_ratio = 0.5;
  // From D = 5.1, ten steps down leave 0.1 and the eleventh gives -0.4, the depth quoted in the
  // message.
  c.trial_step = -0.5;
  c.trial_tolerance = 1e-300;  // the moment rule never ends the trial
  const SolverRun run = run_solver(c.text());
  // A stopped run still returns 0, so only the missing result and ERROR.txt show the stop.
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.has("RESULT.csv"));
  ASSERT_TRUE(run.error_file);
  EXPECT_EQ(from_cp932(*run.error_file)->rfind("根入れ長が0以下になるので計算終了(D=-0.400)", 0), 0u);
}

TEST(Trial, ATrialBeyondItsTableStopsWithoutAResult) {
  Caldata c;
  c.embedment = 0;
  c.start_ratio = 0.5;
  // The limit of 999 trials is reached first, with D still near 5.2.
  c.trial_step = 0.0001;  // 49 000 steps to the wall top
  c.trial_tolerance = 1e-300;  // the moment rule never ends the trial
  const SolverRun run = run_solver(c.text());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.has("RESULT.csv"));
  ASSERT_TRUE(run.error_file);
  EXPECT_EQ(*run.error_file, *to_cp932("根入れ長の試行が999回を超えるので計算終了") + "\r\n");
}

// The solution of iteration 200 is accepted and written, but not as a settled
// one: ERROR.txt and the console say so, with the change that was left.
TEST(Iteration, StillMovingAtTwoHundredIsAcceptedAndReported) {
  Caldata c;
  // Both square-root laws: the displacements end in a cycle of the last digits,
  // whose change (about 5E-14) never falls below the tolerance.
  c.wall_spring_model = 1;
  c.anchor_spring_model = 1;
  c.iteration_tolerance = 1e-300;
  const SolverRun run = run_solver(c.text());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.has("RESULT.csv"));
  // One line per rejected iteration, k = 1 to 199, outside a trial; then the warning.
  std::istringstream console(run.console);
  std::vector<std::string> lines;
  for (std::string line; std::getline(console, line);) lines.push_back(line);
  // 199 iteration lines and the warning.
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front().substr(0, 6), "     1");
  EXPECT_EQ(lines[198].substr(0, 6), "   199");
  EXPECT_EQ(lines[198].size(), 24u);
  ASSERT_TRUE(run.error_file);
  // If the text cannot be converted, the empty string fails the comparison below instead of an
  // empty optional being read.
  const std::string reported = from_cp932(*run.error_file).value_or("");
  EXPECT_EQ(reported.rfind("(WARNING)-地盤ばねの繰返し計算が200回で収束していません.結果は収束していない解です.(D=", 0),
            0u)
      << reported;
  // The first line end must be the last two bytes, so the file holds exactly one line.
  EXPECT_EQ(reported.size() - reported.find("\r\n"), 2u) << "one line";
  EXPECT_EQ(lines.back() + "\r\n", reported);
}

// A run that settles leaves no ERROR.txt.
TEST(Iteration, ASettledRunLeavesNoWarning) {
  Caldata c;
  // Model 2 is not linear, so this run has to iterate before it settles.
  c.wall_spring_model = 2;
  const SolverRun run = run_solver(c.text());
  EXPECT_TRUE(run.has("RESULT.csv"));
  EXPECT_FALSE(run.error_file);
}

// The reader refuses a modulus of 0, so the solver's own test stands behind it:
// an anchor member without bending stiffness is made in the model itself.
TEST(Stops, ASingularFrameIsAStop) {
  Caldata c;
  auto m = built_model(c);
  m->anchor_modulus = 0;
  double reaction_depth = 0;
  // The compared text stops before the number of the degree of freedom, which is left open.
  EXPECT_EQ(stop_reason([&] { framesol::analyse_embedment(*m, 0.0001, reaction_depth); })
                .rfind("剛性行列が特異なので計算終了(自由度", 0),
            0u);
}

TEST(Stops, AResultLeftByAnEarlierRunGoesWhenThisRunStops) {
  ScratchFolder folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  Caldata c;
  c.embedment = 35.06;
  write_file_bytes_atomic("CALDATA", c.text());
  // A readable value from before; if it stayed, it could be taken for the result of the stopped
  // run.
  write_file_bytes_atomic("RESULT.csv", "  0.1000000E+01\r\n");
  framesol::run_framesol();
  // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the folder.
  EXPECT_FALSE(std::filesystem::exists("RESULT.csv"));
  EXPECT_TRUE(std::filesystem::exists("ERROR.txt"));
  std::filesystem::current_path(previous);
}

TEST(Stops, AResultFileThatCannotBeWrittenIsAStop) {
  Caldata c;
  // The scratch folder has no such subfolder, so opening the result file fails after the analysis.
  c.title = "no_such_folder/RESULT.csv";
  const SolverRun run = run_solver(c.text());
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_TRUE(run.error_file);
  EXPECT_EQ(from_cp932(*run.error_file)->rfind("結果ファイルが書き込めません。", 0), 0u);
}

TEST(Listings, SignedSquareRoot) {
  EXPECT_EQ(framesol::signed_sqrt(-4.0), -2.0);
  EXPECT_EQ(framesol::signed_sqrt(9.0), 3.0);
  EXPECT_EQ(framesol::signed_sqrt(0.0), 0.0);
  // NaN gives 0 and is not passed on.
  EXPECT_EQ(framesol::signed_sqrt(std::nan("")), 0.0);
}

TEST(Listings, TrialTableNameFromTheTitle) {
  struct Case {
    const char* title;
    const char* name;
  };
  // The names follow from trimming the title, dropping its last four characters whatever they are,
  // and trimming again. "A.c" is shorter than that and leaves an empty stem; "Wall .txt" loses the
  // blank before its suffix too.
  const Case cases[] = {{"  out/Wall.CSV  ", "out/Wall_DD_Mmax_Tie.csv"},
                        {"Wall_pari.TXT", "Wall_pari_DD_Mmax_Tie.csv"},
                        {"A.c", "_DD_Mmax_Tie.csv"},
                        {"Wall .txt", "Wall_DD_Mmax_Tie.csv"}};
  for (const Case& k : cases) {
    framesol::FrameModel m;
    m.title = k.title;
    EXPECT_EQ(framesol::trial_table_path(m).string(), k.name);
  }
}

TEST(Listings, OutputForceAndPreacLayouts) {
  for (int type : {1, 3}) {
    SCOPED_TRACE(type);
    Caldata c;
    c.model_type = type;
    c.wall_spring_model = 2;
    c.anchor_spring_model = 2;
    c.distributed_loads = {{10.0, 10.0, 0.0, 40.0}};
    const SolverRun run = run_solver(c.text());
    auto m = built_model(c);
    const auto& output = run.lines("OUTPUT");
    ASSERT_GT(output.size(), 10u);
    EXPECT_EQ(output[0], "[ 変位 ]");
    EXPECT_EQ(output[2], "< 矢板 >");
    EXPECT_EQ(output[3], "            No.       h(m)           U(m)        θ(rad)");
    EXPECT_EQ(std::count(output.begin(), output.end(), "< 控え工 >"), 2);
    EXPECT_EQ(output[output.size() - 2], "  No.    i    j      T(KN)");
    // The tie is listed last and takes the number after the last element, with its wall and anchor
    // nodes as ends.
    EXPECT_EQ(output.back().substr(0, 15), c_format("%5d%5d%5d", m->element_count + 1, m->wall_tie_node, m->anchor_tie_node));
    const std::string pile_header = "  No.    i    j     Ni(KN)         Si(KN)       Mi(KN・m)        Nj(KN)         Sj(KN)       Mj(KN・m)";
    EXPECT_EQ(std::count(output.begin(), output.end(), pile_header), type == 3 ? 2 : 0);

    const auto& force = run.lines("FORCE");
    EXPECT_EQ(force[0], "分布荷重");
    EXPECT_EQ(force[1], "      hu(m)        fu(kN/m2)        hl(m)        fl(kN/m2)");
    EXPECT_EQ(force.size(), static_cast<std::size_t>(2 + m->load_piece_count));  // no point loads

    const auto& preac = run.lines("PREAC");
    EXPECT_EQ(preac[0], "< 矢板 >");
    EXPECT_EQ(preac[1], "            No.       h(m)         B・ks・x        √δ         p(kN/m2)");
    // Two heading lines and one row per embedded node, one more than the elements, come before the
    // empty line at this index.
    const std::size_t anchorage = 2 + m->embedded_element_count + 1;
    EXPECT_EQ(preac[anchorage], "");
    EXPECT_EQ(preac[anchorage + 1], "< 控え杭 >");
    // The second pile adds one row per element, without the extra node row that the first pile
    // has.
    const std::size_t anchor_rows = type == 3 ? m->pile_a_element_count + 1 + m->pile_b_element_count
                                              : m->anchor_element_count + 1;
    // The 3 stands for the empty line, the title and the column header ahead of the anchorage
    // rows.
    EXPECT_EQ(preac.size(), anchorage + 3 + anchor_rows);
  }
}

}  // namespace
}  // namespace kpz::test
