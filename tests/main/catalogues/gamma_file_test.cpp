// The partial-factor file: layout, versions, completion of old files, damaged files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <sstream>

#include "main/catalogues/frmDefKenGanma.h"
#include "main/catalogues/gamma.h"
#include "platform/textio.h"
#include "tests/main/catalogues/old_gamma_file.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"
#include "tests/support/installed_files.h"

namespace kpz {
namespace {

// A set whose every factor differs from every other, so a value in the wrong
// place shows. Spare columns hold 99 so that a spare reaching the file shows too.
GammaJkRecord numbered_set() {
  GammaJkRecord set;
  // Steps of 0.25 are exact in binary, so the values can be compared with == after a trip through
  // text. The first factors are 1.25, 1.5 and 1.75, and the 138 steps taken end at 35.5, well
  // clear of the 99 that marks a spare.
  double next = 1;
  auto fill = [&](auto& array, std::size_t used) {
    for (std::size_t i = 0; i < array.size(); ++i) array[i] = i < used ? (next += 0.25) : 99;
  };
  auto soil = [&](auto& r) {
    for (auto* a : {&r.tan_phi, &r.cohesion, &r.effective_unit_weight, &r.wall_friction, &r.surcharge,
                    &r.residual_water, &r.other_forces})
      fill(*a, 3);
    // kh is a single number, not a row of columns. In the embedment record it follows 21 array
    // values, so it gets 1 + 22 * 0.25 = 6.5.
    r.kh = (next += 0.25);
    fill(r.structural_analysis, 3);
  };
  soil(set.embedment);
  soil(set.stress);
  fill(set.stress.yield_stress, 3);
  auto& t = set.traction;
  for (double* v : {&t.tan_phi, &t.cohesion, &t.effective_unit_weight, &t.wall_friction, &t.surcharge,
                    &t.residual_water, &t.other_forces})
    *v = (next += 0.25);
  // The tie member has four columns in use where the other arrays have three: column 3 is the
  // traction case, and the spare is column 4.
  fill(set.tie_member.yield_stress, 4);
  fill(set.tie_member.structural_analysis, 4);
  for (auto* a : {&set.wale.yield_stress, &set.wale.structural_analysis, &set.anchor_pile.lateral_resistance,
                  &set.anchor_pile.yield_stress, &set.anchor_pile.structural_analysis,
                  &set.anchor_slab.active_pressure, &set.anchor_slab.passive_pressure,
                  &set.anchor_slab.tie_reaction, &set.anchor_slab.structural_analysis,
                  &set.coupled_piles.superstructure_weight, &set.coupled_piles.soil_on_superstructure,
                  &set.coupled_piles.surcharge, &set.coupled_piles.lateral_subgrade, &set.coupled_piles.yield_stress,
                  &set.coupled_piles.structural_analysis, &set.coupled_bearing.cohesion,
                  &set.coupled_bearing.n_value, &set.coupled_bearing.pullout_resistance,
                  &set.coupled_bearing.pushin_resistance[0], &set.coupled_bearing.pushin_resistance[1],
                  &set.coupled_bearing.pushin_resistance[2], &set.coupled_bearing.structural_analysis})
    fill(*a, 3);
  // The loop above has just numbered this row too. It is overwritten whole because the file has no
  // place for it, so all its columns count as spare.
  set.coupled_bearing.pushin_resistance[2].fill(99);
  set.coupled_piles.kh = (next += 0.25);
  set.coupled_bearing.nsf_skin = (next += 0.25);
  set.coupled_bearing.nsf_tip = (next += 0.25);
  set.coupled_bearing.nsf_compression = (next += 0.25);
  return set;
}

// Zero factors, with the spare columns as numbered_set has them.
GammaJkRecord spare_set() {
  GammaJkRecord set;
  // Reading leaves spare columns as they stood in the target. Setting them to 99 beforehand lets a
  // test compare the whole record with numbered_set instead of going factor by factor.
  for (auto* a : {&set.embedment.tan_phi, &set.embedment.cohesion, &set.embedment.effective_unit_weight,
                  &set.embedment.wall_friction, &set.embedment.surcharge, &set.embedment.residual_water,
                  &set.embedment.other_forces, &set.embedment.structural_analysis, &set.stress.tan_phi,
                  &set.stress.cohesion, &set.stress.effective_unit_weight, &set.stress.wall_friction,
                  &set.stress.surcharge, &set.stress.residual_water, &set.stress.other_forces,
                  &set.stress.yield_stress, &set.stress.structural_analysis, &set.wale.yield_stress,
                  &set.wale.structural_analysis, &set.anchor_pile.lateral_resistance, &set.anchor_pile.yield_stress,
                  &set.anchor_pile.structural_analysis, &set.anchor_slab.active_pressure,
                  &set.anchor_slab.passive_pressure, &set.anchor_slab.tie_reaction,
                  &set.anchor_slab.structural_analysis, &set.coupled_piles.superstructure_weight,
                  &set.coupled_piles.soil_on_superstructure, &set.coupled_piles.surcharge,
                  &set.coupled_piles.lateral_subgrade, &set.coupled_piles.yield_stress,
                  &set.coupled_piles.structural_analysis, &set.coupled_bearing.cohesion, &set.coupled_bearing.n_value,
                  &set.coupled_bearing.pullout_resistance, &set.coupled_bearing.pushin_resistance[0],
                  &set.coupled_bearing.pushin_resistance[1], &set.coupled_bearing.structural_analysis})
    (*a)[3] = 99;
  set.tie_member.yield_stress[4] = 99;
  set.tie_member.structural_analysis[4] = 99;
  set.coupled_bearing.pushin_resistance[2].fill(99);
  return set;
}


// Gives each test its own scratch folder, scripted answers for message boxes and dialogs, and a
// record of the boxes shown. answers() has to come before the read that asks; read() then leaves
// what was shown in boxes.
class GammaFileTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. Qt needs an application object before a widget
  // such as the dialog can be constructed.
  static void SetUpTestSuite() { test::ensure_test_application(); }
  // The environment belongs to the whole process, so the variable is cleared before and after a
  // test; otherwise the answers of one test would serve another.
  void SetUp() override { unsetenv("KPZ_ANSWERS"); }
  void TearDown() override { unsetenv("KPZ_ANSWERS"); }

  // Takes one answer per line, in the order the questions come, and points KPZ_ANSWERS at the file
  // holding them. A failed ASSERT leaves this helper but not the test that called it.
  void answers(const std::string& lines) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "answers", lines), "");
    setenv("KPZ_ANSWERS", (scratch_ / "answers").c_str(), 1);
  }
  std::filesystem::path file(const std::string& name) const { return scratch_ / name; }
  void write(const std::string& name, const std::vector<std::string>& lines) {
    ASSERT_EQ(write_text_lines(file(name), lines), "");
  }
  // Reads with stderr captured; the KPZBOX lines land in boxes.
  GammaReadResult read(const std::string& name, GammaJkRecord& set, GammaCompletionKeys keys = {},
                       TractionDefaultsChooser choose = {}) {
    ::testing::internal::CaptureStderr();
    // The call must stand between starting the capture and fetching the text, since fetching also
    // ends the capture.
    GammaReadResult result = read_gamma_file(file(name), set, keys, choose);
    std::istringstream in(::testing::internal::GetCapturedStderr());
    // boxes holds the result of the latest read alone, so a test that reads twice must check the
    // first list before the second call.
    boxes.clear();
    for (std::string line; std::getline(in, line);)
      if (line.rfind("KPZBOX\t", 0) == 0 || line.rfind("KPZDLG\t", 0) == 0) boxes.push_back(line);
    return result;
  }

  ScratchFolder scratch_;
  // Tab-separated lines: the kind (KPZBOX or KPZDLG), the title, then for a box its text and, for
  // a question, the answer given. Other output on stderr is dropped.
  std::vector<std::string> boxes;
};

using test::old_file_lines;
using test::row;

// Checks lines taken from all parts of the file. Since the numbers all differ, a line left out,
// added or swapped moves a later value away from its expected place.
TEST_F(GammaFileTest, WriterPutsEveryFactorOnItsLineAndNoSpareColumn) {
  const GammaJkRecord set = numbered_set();
  ASSERT_EQ(write_gamma_file(file("a.vkg"), set), "");
  auto lines = read_text_lines(file("a.vkg"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 54u);
  auto bytes = read_file_bytes(file("a.vkg"));
  // The largest number in the set is 35.5, so the digits 99 can come only from a spare column.
  EXPECT_EQ(bytes->find("99"), std::string::npos);
  // Equal counts of the two characters are what CRLF line ends give; a bare line feed would upset
  // the balance.
  EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '\n'), std::count(bytes->begin(), bytes->end(), '\r'));

  // Line numbers of the format table, counted from 1.
  const auto& s = set;
  auto line = [&](int n) { return (*lines)[n - 1]; };
  EXPECT_EQ(line(1), "\"<2.00>\"");
  EXPECT_EQ(line(2), row({s.embedment.tan_phi[0], s.embedment.tan_phi[1], s.embedment.tan_phi[2]}));
  EXPECT_EQ(line(9), row({s.embedment.kh}));
  EXPECT_EQ(line(19), row({s.stress.yield_stress[0], s.stress.yield_stress[1], s.stress.yield_stress[2]}));
  EXPECT_EQ(line(21), row({s.traction.tan_phi}));
  EXPECT_EQ(line(27), row({s.traction.other_forces}));
  EXPECT_EQ(line(28), row({s.tie_member.yield_stress[0], s.tie_member.yield_stress[1],
                           s.tie_member.yield_stress[2], s.tie_member.yield_stress[3]}));
  EXPECT_EQ(line(34), row({s.anchor_pile.structural_analysis[0], s.anchor_pile.structural_analysis[1],
                           s.anchor_pile.structural_analysis[2]}));
  EXPECT_EQ(line(42), row({s.coupled_piles.kh}));
  EXPECT_EQ(line(49), row({s.coupled_bearing.pushin_resistance[0][0], s.coupled_bearing.pushin_resistance[0][1],
                           s.coupled_bearing.pushin_resistance[0][2]}));
  // Two rows of pushin_resistance have a line. The third holds 99 throughout, so the search for 99
  // above would find it if it were written.
  EXPECT_EQ(line(50), row({s.coupled_bearing.pushin_resistance[1][0], s.coupled_bearing.pushin_resistance[1][1],
                           s.coupled_bearing.pushin_resistance[1][2]}));
  EXPECT_EQ(line(54), row({s.coupled_bearing.nsf_compression}));
}

TEST_F(GammaFileTest, CurrentFileReadsBackWithoutAQuestion) {
  const GammaJkRecord written = numbered_set();
  ASSERT_EQ(write_gamma_file(file("a.vkg"), written), "");
  GammaJkRecord set = numbered_set();  // spares as the written set, the rest overwritten
  // Two columns in use are spoiled so that the final comparison proves they were read from the
  // file and not simply left in place.
  set.stress.tan_phi[0] = set.stress.tan_phi[2] = -1;
  EXPECT_EQ(read("a.vkg", set), GammaReadResult::kRead);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(set, written);
}

TEST_F(GammaFileTest, NumbersInAnyDecimalSpellingAndTrailingLinesAreAccepted) {
  GammaJkRecord written = numbered_set();
  written.embedment.tan_phi = {0.8, 0.5, 100, 99};
  ASSERT_EQ(write_gamma_file(file("a.vkg"), written), "");
  auto lines = *read_text_lines(file("a.vkg"));
  // The three spellings stand for 0.8, 0.5 and 100, the values put in the set above: no leading
  // zero, an exponent, and blanks around the items.
  lines[1] = " .8 , 5E-1,1.0E2";
  lines.push_back("$ 何かの注記");
  write("b.vkg", lines);
  GammaJkRecord set = numbered_set();
  EXPECT_EQ(read("b.vkg", set), GammaReadResult::kRead);
  EXPECT_EQ(set, written);
}

TEST_F(GammaFileTest, VersionsFromTwoUpToThreeReadAsCurrent) {
  GammaJkRecord written = numbered_set();
  ASSERT_EQ(write_gamma_file(file("a.vkg"), written), "");
  auto lines = *read_text_lines(file("a.vkg"));
  // 2.50 lies between the version the writer puts out, 2.00, and 3.00, the first one refused. The
  // layout is taken to be the current one.
  lines[0] = "\"<2.50>\"";
  write("b.vkg", lines);
  GammaJkRecord set;
  set.tie_member.yield_stress[4] = 99;  // spare of a whole-record copy
  set.tie_member.structural_analysis[4] = 99;
  set.embedment.tan_phi[3] = 99;
  EXPECT_EQ(read("b.vkg", set), GammaReadResult::kRead);
  // The traction factors are what an old file lacks. Finding the written value here, together with
  // kRead, shows that it came from the file and not from completion.
  EXPECT_EQ(set.traction.tan_phi, written.traction.tan_phi);
  EXPECT_EQ(set.coupled_bearing.nsf_compression, written.coupled_bearing.nsf_compression);
}

TEST_F(GammaFileTest, NewerFileIsRefusedAndTheSetKept) {
  // 10.00 guards against comparing versions as text, where "10" would sort before "2". The last
  // tag shows that the quotes are not needed for a version to be recognised.
  for (const char* tag : {"\"<3.00>\"", "\"<10.00>\"", "<3>"}) {
    SCOPED_TRACE(tag);
    auto lines = gamma_file_lines(numbered_set());
    lines[0] = tag;
    write("new.vkg", lines);
    GammaJkRecord set = numbered_set();
    // The file holds 12.75 for this factor. The 7 makes the target differ from the file, so a
    // refusal that still applied the values would show.
    set.stress.kh = 7;
    const GammaJkRecord before = set;
    EXPECT_EQ(read("new.vkg", set), GammaReadResult::kRefused);
    EXPECT_EQ(set, before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("KPZBOX\tエラー\t指定の部分係数ファイルは", 0), 0u) << boxes[0];
  }
}

TEST_F(GammaFileTest, DamagedFileIsReportedAndNothingOfItApplied) {
  const auto good = gamma_file_lines(numbered_set());
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  // Damage of the last two kinds is added below by position in this list, so a case inserted
  // before them means changing those indexes.
  std::vector<Case> cases{
      {"empty", {}},
      {"no tag", std::vector<std::string>(good.begin() + 1, good.end())},
      {"tag without number", {"\"<abc>\"", "1,1,1"}},
      {"ends at line 30", std::vector<std::string>(good.begin(), good.begin() + 30)},
      {"text for a number", good},
      {"empty item", good},
  };
  cases[4].lines[40] = "1,x,1";
  cases[5].lines[10] = "1,,1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("bad.vkg", c.lines);
    GammaJkRecord set;
    // A 3 appears nowhere among the wale factors of the file, so it shows whether the set was
    // touched.
    set.wale.yield_stress = {3, 3, 3, 3};
    const GammaJkRecord before = set;
    EXPECT_EQ(read("bad.vkg", set), GammaReadResult::kUnreadable);
    EXPECT_EQ(set, before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("KPZBOX\tエラー\t部分係数ファイルを読み込めません。", 0), 0u) << boxes[0];
  }
  // The length is given because the bytes include a NUL, at which a plain literal would end. The
  // 16 are 8 for the tag, 2 for the line end and 6 that are not numbers.
  ASSERT_EQ(write_file_bytes_atomic(file("bin.vkg"), std::string("\"<2.00>\"\r\n\x81\xff\0\x01,\x82", 16)), "");
  GammaJkRecord set;
  EXPECT_EQ(read("bin.vkg", set), GammaReadResult::kUnreadable);
}

TEST_F(GammaFileTest, MissingFileAsksAndKeepsTheSet) {
  struct Case {
    const char* answers;
    GammaReadResult result;
    std::size_t questions;
  };
  // Yes to the first question carries on with the values in the set. No leads to a second
  // question, whether to end the program: Yes gives kEndProgram, while No comes back to the same
  // kMissing as carrying on.
  const Case cases[] = {
      {"Yes\n", GammaReadResult::kMissing, 1},
      {"No\nNo\n", GammaReadResult::kMissing, 2},
      {"No\nYes\n", GammaReadResult::kEndProgram, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    answers(c.answers);
    GammaJkRecord set = numbered_set();
    const GammaJkRecord before = set;
    EXPECT_EQ(read("  none.vkg", set), c.result);
    EXPECT_EQ(set, before);
    ASSERT_EQ(boxes.size(), c.questions);
    // The logged line ends with the answer that was given, so it has to be Yes for the single
    // question and No where a second one follows.
    EXPECT_EQ(boxes[0],
              "KPZBOX\t確認\t部分係数ファイル(*.VKG)が見つかりません。初期値を使用して継続しますか？\t" +
                  std::string(c.questions == 1 ? "Yes" : "No"));
    if (c.questions == 2) {
      EXPECT_EQ(boxes[1].rfind("KPZBOX\t確認\t読み込みをキャンセルし、プログラムを終了します。よろしいですか？\t", 0), 0u);
    }
  }
}

TEST_F(GammaFileTest, PathWithBlanksAroundItIsFound) {
  ASSERT_EQ(write_gamma_file(file("a.vkg"), numbered_set()), "");
  GammaJkRecord set = spare_set();
  // Calls the reader directly because the helper joins the name to the scratch folder, which would
  // put the leading blank inside the path instead of in front of it.
  EXPECT_EQ(read_gamma_file(" " + file("a.vkg").string() + "  ", set, {}, {}), GammaReadResult::kRead);
  EXPECT_EQ(set, numbered_set());
}

// Old file completion: which columns fill the traction places, by the three choices.
TEST_F(GammaFileTest, OldFileIsCompletedFromTheChosenColumns) {
  const GammaJkRecord source = numbered_set();
  write("old.vkg", old_file_lines(source));

  struct Case {
    const char* what;
    GammaCompletionKeys keys;
    TractionDefaultsChoice choice;
    // Expected source columns: traction record, its column, tie column, wale column, anchorage column.
    bool traction_from_embedment;
    std::size_t front_column, tie_column, wale_column, anchorage_column;
  };
  // In the choices 1 is the variable state and 0 the persistent one. Front wall and tie have two
  // persistent columns, 0 for sandy and 1 for clayey ground, with variable in column 2; wale and
  // anchorage have persistent in 0 and variable in 1. So keys {1, 0, 0} with choice {0, 1, 1} fill
  // traction.tan_phi from stress.tan_phi[1].
  const Case cases[] = {
      {"all variable", {0, 0, 0}, {1, 1, 1}, false, 2, 2, 1, 1},
      {"tie persistent, clayey", {1, 0, 0}, {1, 0, 1}, false, 2, 1, 0, 1},
      {"front persistent, clayey", {1, 0, 0}, {0, 1, 1}, false, 1, 2, 1, 1},
      {"front persistent, sandy", {0, 0, 0}, {0, 1, 1}, false, 0, 2, 1, 1},
      {"anchorage persistent", {0, 0, 0}, {1, 1, 0}, false, 2, 2, 1, 0},
      {"deflection curve, embedment items", {0, 0, 1}, {1, 1, 1}, true, 2, 2, 1, 1},
      {"deflection curve, stress items", {0, 1, 1}, {1, 1, 1}, false, 2, 2, 1, 1},
      {"Rowe, embedment items", {0, 0, 2}, {1, 1, 1}, false, 2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The places to be filled start at zero and the factors in the source are all above 1, so a
    // match below can come only from completion.
    GammaJkRecord set = spare_set();
    int asked = 0;
    // The chooser counts its calls: one old file must put the question once, not once for each
    // group of factors.
    EXPECT_EQ(read("old.vkg", set, c.keys, [&] { ++asked; return c.choice; }), GammaReadResult::kCompleted);
    EXPECT_EQ(asked, 1);

    // The embedment record is the source just for the deflection curve with the embedment items.
    // Rowe's method with those items still takes the stress record.
    const auto& front = c.traction_from_embedment ? source.embedment.tan_phi : source.stress.tan_phi;
    EXPECT_EQ(set.traction.tan_phi, front[c.front_column]);
    const auto& other = c.traction_from_embedment ? source.embedment.other_forces : source.stress.other_forces;
    EXPECT_EQ(set.traction.other_forces, other[c.front_column]);
    // Traction is column 3 for the tie but column 2 for wale and anchorage, because the tie has a
    // persistent column for each kind of ground.
    EXPECT_EQ(set.tie_member.yield_stress[3], source.tie_member.yield_stress[c.tie_column]);
    EXPECT_EQ(set.tie_member.structural_analysis[3], source.tie_member.structural_analysis[c.tie_column]);
    EXPECT_EQ(set.wale.yield_stress[2], source.wale.yield_stress[c.wale_column]);
    EXPECT_EQ(set.wale.structural_analysis[2], source.wale.structural_analysis[c.wale_column]);
    EXPECT_EQ(set.anchor_pile.lateral_resistance[2], source.anchor_pile.lateral_resistance[c.anchorage_column]);
    EXPECT_EQ(set.anchor_slab.tie_reaction[2], source.anchor_slab.tie_reaction[c.anchorage_column]);
    EXPECT_EQ(set.coupled_piles.structural_analysis[2],
              source.coupled_piles.structural_analysis[c.anchorage_column]);
    EXPECT_EQ(set.coupled_bearing.pushin_resistance[1][2],
              source.coupled_bearing.pushin_resistance[1][c.anchorage_column]);
    EXPECT_EQ(set.coupled_bearing.structural_analysis[2],
              source.coupled_bearing.structural_analysis[c.anchorage_column]);
    // What the old file holds stays as it was.
    EXPECT_EQ(set.coupled_piles.kh, source.coupled_piles.kh);
    EXPECT_EQ(set.coupled_bearing.nsf_tip, source.coupled_bearing.nsf_tip);
    // Compares the stress record whole, spare columns included, which works because spare_set put
    // the same 99 in them.
    EXPECT_EQ(set.stress, source.stress);
    EXPECT_EQ(set.tie_member.yield_stress[2], source.tie_member.yield_stress[2]);
    EXPECT_EQ(set.anchor_slab.passive_pressure[1], source.anchor_slab.passive_pressure[1]);
  }
}

TEST_F(GammaFileTest, OldFileWrittenBackIsACurrentFileWithTheSameValues) {
  write("old.vkg", old_file_lines(numbered_set()));
  GammaJkRecord completed;
  // A chooser is passed so that no dialog is opened; the choice it returns is the default one.
  ASSERT_EQ(read("old.vkg", completed, {}, [] { return TractionDefaultsChoice{}; }), GammaReadResult::kCompleted);
  ASSERT_EQ(write_gamma_file(file("new.vkg"), completed), "");
  EXPECT_EQ(read_text_lines(file("new.vkg"))->size(), 54u);
  GammaJkRecord again;
  // The second read gets no chooser and must give kRead: once written back, the file holds the
  // traction factors and is not completed again.
  EXPECT_EQ(read("new.vkg", again), GammaReadResult::kRead);
  // Both records started from the same default state, so their spare columns agree and the whole
  // can be compared.
  EXPECT_EQ(again, completed);
}

TEST_F(GammaFileTest, OldFileWithoutADialogAnswerTakesTheDialogsDefaults) {
  const GammaJkRecord source = numbered_set();
  write("old.vkg", old_file_lines(source));
  // One digit per frame of the dialog, in the order front wall, tie and wale, anchorage: front
  // wall persistent, the other two variable.
  answers("011\n");
  GammaJkRecord set;
  // No chooser is given, so the dialog itself is asked. The first key, 1, stands for clayey ground
  // and leads to column 1 for the persistent front wall.
  EXPECT_EQ(read("old.vkg", set, {1, 0, 0}), GammaReadResult::kCompleted);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZDLG\tけん引力用部分係数初期値設定\t011");
  EXPECT_EQ(set.traction.cohesion, source.stress.cohesion[1]);  // persistent, clayey
  EXPECT_EQ(set.wale.yield_stress[2], source.wale.yield_stress[1]);

  // With no answer to take, the dialog's opening state counts. The same set is read into again, so
  // cohesion has to change from column 1 to column 2.
  answers("");
  EXPECT_EQ(read("old.vkg", set, {1, 0, 0}), GammaReadResult::kCompleted);
  EXPECT_EQ(set.traction.cohesion, source.stress.cohesion[2]);  // the dialog as it opens: variable
}

// Blanks between the digits are ignored. Too few digits, too many, or a digit other than 0 or 1
// gives no value at all instead of a partly filled choice.
TEST(TractionDefaultsAnswer, ThreeDigitsOfZeroOrOne) {
  EXPECT_EQ(parse_traction_defaults_answer("010")->tie_and_wale, 1);
  EXPECT_EQ(parse_traction_defaults_answer("0 0 1")->anchorage, 1);
  EXPECT_FALSE(parse_traction_defaults_answer("01"));
  EXPECT_FALSE(parse_traction_defaults_answer("0112"));
  EXPECT_FALSE(parse_traction_defaults_answer("021"));
}

TEST_F(GammaFileTest, DialogOpensOnVariableAndClosingKeepsIt) {
  frmDefKenGanma form;
  EXPECT_EQ(form.windowTitle().toStdString(), "けん引力用部分係数初期値設定");
  EXPECT_EQ(form.size(), QSize(311, 237));
  for (int frame = 1; frame <= 3; ++frame) {
    // The buttons are found by object name, OptionN_1 for variable and OptionN_0 for persistent,
    // so renaming one in the form breaks this lookup.
    auto* variable = form.findChild<QRadioButton*>("Option" + QString::number(frame) + "_1");
    ASSERT_NE(variable, nullptr);
    EXPECT_TRUE(variable->isChecked());
  }
  // Checking a button changes the screen alone. choice() keeps its value until Command1 is
  // clicked, which is why it still gives 1 below.
  form.findChild<QRadioButton*>("Option2_0")->setChecked(true);
  // Closed by its close box: every frame stays on the variable state.
  EXPECT_EQ(form.choice().tie_and_wale, 1);
  // The form has to be shown first, or the check that the click hides it would pass without
  // proving anything.
  form.show();
  form.findChild<QPushButton*>("Command1")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.choice().tie_and_wale, 0);
  EXPECT_EQ(form.choice().front_wall, 1);
}

TEST_F(GammaFileTest, InstalledTemplateHoldsACompleteCurrentSet) {
  const auto path = kpz::test::installed_data(kGammaTemplateName);
  GammaJkRecord set;
  // Without keys, chooser or answers, kRead means that the template carries its own traction
  // factors and needs no completion.
  EXPECT_EQ(read_gamma_file(path, set, {}, {}), GammaReadResult::kRead);
  // A partial factor of 0 or below would wipe out or turn round what it multiplies.
  auto content = parse_gamma_file(path);
  ASSERT_TRUE(content);
  for (double value : content->values) EXPECT_GT(value, 0);
  // The source note follows the last factor.
  auto lines = read_text_lines(path);
  ASSERT_TRUE(lines);
  // 54 lines of tag and factors, plus the note.
  ASSERT_EQ(lines->size(), 55u);
  EXPECT_EQ(lines->back().substr(0, 1), "$");
}

}  // namespace
}  // namespace kpz

namespace kpz {
namespace {

// Non-finite numbers and values no factor can be count as text where a number
// belongs, in the version tag too.
TEST_F(GammaFileTest, NonFiniteAndHugeNumbersAreRefusedLikeText) {
  const auto good = gamma_file_lines(numbered_set());
  std::vector<std::vector<std::string>> files;
  // 1e400 is beyond the range of a double, while -1e308 and 1e16 fit in one, so these two can be
  // refused only by a limit on size. Six values, each put in a row and in the tag, make twelve
  // files.
  for (const char* value : {"nan", "inf", "-inf", "1e400", "-1e308", "1e16"}) {
    auto lines = good;
    lines[20] = std::string("1,") + value + ",1";
    files.push_back(lines);
    // Starts again from the good lines so that the second file is damaged in its tag alone.
    lines = good;
    // A tag of 1e16 must count as unreadable, not as a newer version, although it is greater than
    // 3.
    lines[0] = std::string("\"<") + value + ">\"";
    files.push_back(lines);
  }
  for (const auto& lines : files) {
    SCOPED_TRACE(lines[0] + " / " + lines[20]);
    boxes.clear();
    write("bad.vkg", lines);
    GammaJkRecord set;
    const GammaJkRecord before = set;
    EXPECT_EQ(read("bad.vkg", set), GammaReadResult::kUnreadable);
    EXPECT_EQ(set, before);
  }
}

}  // namespace
}  // namespace kpz
