// The proposed-model conditions files: the .ECJ companion and CECJDATA (path line
// and 34 values in the plain print form) and PARICAL.DAT. Expected bytes are
// written out by hand from the file forms.

#include <gtest/gtest.h>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/runs/proposed_model.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/main/cp932_lines.h"
#include "tests/support/box_records.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {


// An anchor-pile page whose every value differs from the others.
void fill_anchor_page(HikaeJkRecord& h) {
  h.pile_embedment_method = 2;
  h.kh_method = 3;
  h.kh_direct = 30000;
  h.n_yokoyama = 11;
  h.n_1500n = 12;
  h.n_road_bridge = 13;
  h.n_fukuoka_uto = 14;
  h.n_correlation = 15;
  h.cohesion_for_kh = 16.5;
  h.e0_for_kh = 2800;
  h.loading_width = 1.25;
  // The third factor, 99, appears nowhere in the expected lines, so it works as a marker. The file
  // form holds two factors, 1 and 2, and a writer that put out the whole array would show 99 and
  // shift the values after it by one line.
  h.kh_alpha = {1, 2, 99};
  h.kc_method = 1;
  h.kc_direct = 900;
  h.n_mean = 8;
  h.n_increase = 0.75;
  h.k_reduction = 1;
}

// The loader under test reads and changes process-wide records, so the fixture copies them before
// a test and puts them back afterwards, which keeps one test's page out of the next. A global that
// is not in this set has to be restored by the test that changes it.
class ProposedModelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_design_ = std::make_unique<DesignData>(design_data());
    saved_app_ = AppState;
    saved_params_ = proposed_model_params();
    saved_pari_ = pari_cal_params();
    // Starting from a fresh record means a page shows just what the test filled in. The
    // proposed-model parameters are saved but not cleared here, so a test that depends on their
    // starting values must set them itself.
    design_data() = DesignData{};
    set_work_folder(folder());
    // The folder text ends in a slash, and together with the project name it gives the same place
    // as companion(). The name is Japanese, so the file name and the path line inside the
    // conditions file both go through the text conversion.
    AppState.project_folder = folder().string() + "/";
    AppState.project_name = "岸壁";
  }
  void TearDown() override {
    design_data() = *saved_design_;
    AppState = saved_app_;
    proposed_model_params() = saved_params_;
    pari_cal_params() = saved_pari_;
  }
  const std::filesystem::path& folder() const { return scratch_.path(); }
  std::filesystem::path companion() const { return folder() / "岸壁.ECJ"; }
  // The ASSERT macros return from this helper and not from the calling test, which is also why it
  // returns void. If the copy fails, the caller carries on with the failure already recorded, and
  // its later checks may then fail as a consequence.
  void write_installed_parical() {
    const auto installed = read_file_bytes(std::filesystem::path(KPZ_SOURCE_DIR) / "data/PARICAL.DAT");
    ASSERT_TRUE(installed);
    ASSERT_EQ(write_file_bytes_atomic(folder() / "PARICAL.DAT", *installed), "");
  }

  // TearDown runs before the members are destroyed, so the saved records are back in place while
  // the scratch folder still exists.
  ScratchFolder scratch_;
  std::unique_ptr<DesignData> saved_design_;
  AppStateRecord saved_app_;
  ProposedModelParams saved_params_;
  PariCalParams saved_pari_;
};

// Index 0 is the path, so the index of every other entry is the number of its value, 1 to 34.
// Value 2 is the subgrade modulus, 8 to 25 come from the anchorage page in the order
// fill_anchor_page sets them, and 29 to 34 are the six later defaults 2, 3, 1, 0.5, 2, 1. A number
// without a minus sign has a blank on both sides, and a fraction loses the zero before its point:
// 0.75 becomes " .75 ".
const std::vector<std::string> kAnchorPileDefaults = {"/p/岸壁_pari.CSV",
                                                      " 2 ",
                                                      " 12.5 ",
                                                      " 0 ",
                                                      " 0 ",
                                                      " 0 ",
                                                      " 0 ",
                                                      " 0 ",
                                                      " 2 ",
                                                      " 3 ",
                                                      " 30000 ",
                                                      " 11 ",
                                                      " 12 ",
                                                      " 13 ",
                                                      " 14 ",
                                                      " 15 ",
                                                      " 16.5 ",
                                                      " 2800 ",
                                                      " 1.25 ",
                                                      " 1 ",
                                                      " 2 ",
                                                      " 1 ",
                                                      " 900 ",
                                                      " 8 ",
                                                      " .75 ",
                                                      " 1 ",
                                                      " 0 ",
                                                      " 0 ",
                                                      " 0 ",
                                                      " 2 ",
                                                      " 3 ",
                                                      " 1 ",
                                                      " .5 ",
                                                      " 2 ",
                                                      " 1 "};

// No companion is written here, so load_pari_jk has to build the conditions from the design data.
// Comparing the whole printed record, and not single fields, also catches a value copied into the
// wrong place. The four PARICAL.DAT numbers are checked separately because they live in their own
// record.
TEST_F(ProposedModelFilesTest, WithoutAnEcjFileAnAnchorPileTakesTheAnchoragePage) {
  write_installed_parical();
  design_data().YaitaJk.rowe_subgrade_modulus = 12.5;
  fill_anchor_page(design_data().HikaeJk);
  // The trial start is not one of the 34 printed values, so a comparison of the lines would miss
  // its loss. Setting it before the load and comparing it directly afterwards shows that filling
  // in the defaults does not reset the whole record.
  proposed_model_params().kh_trial_start = 0.03;
  RunFlags.proposed_model = 1;
  load_pari_jk();
  const ProposedModelParams& p = proposed_model_params();
  EXPECT_EQ(p.kh_trial_start, 0.03) << "loading leaves the trial fields alone";
  EXPECT_EQ(RunFlags.proposed_model, 1);
  EXPECT_EQ(ecj_lines("/p/岸壁_pari.CSV", p), kAnchorPileDefaults);
  EXPECT_EQ(pari_cal_params().DelDD, 0.1);
  EXPECT_EQ(pari_cal_params().TLEM, 0.01);
  EXPECT_EQ(pari_cal_params().TLERF, 0.01);
  EXPECT_EQ(pari_cal_params().initial_embedment_ratio, 0.5);
  // The fixture does not save RunFlags, so the switch is put back here. The checks above are
  // EXPECTs, which record a failure and go on, so a failed comparison does not skip this line.
  RunFlags.proposed_model = 0;
}

// Coupled piles take values 9 to 17 and the two factors from their own page, HikaekumiJk. The
// fields that page does not supply, the loading width at 18 and the group from 21 to 25, must
// print as 0. Value 8 is 2 here as well, but as a fixed start and not from a page. When a field is
// added, check both anchorage types, since their sources differ.
TEST_F(ProposedModelFilesTest, WithoutAnEcjFileCoupledPilesStartWithChangsMethodAndTheirOwnKh) {
  write_installed_parical();
  design_data().SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles;
  design_data().YaitaJk.rowe_subgrade_modulus = 30;
  fill_anchor_page(design_data().HikaeJk);  // not theirs: must not show
  HikaekumiJkRecord& k = design_data().HikaekumiJk;
  k.kh_method = 5;
  k.kh_direct = 100;
  k.n_yokoyama = 21;
  k.n_1500n = 22;
  k.n_road_bridge = 23;
  k.n_fukuoka_uto = 24;
  k.n_correlation = 25;
  k.cohesion_for_kh = 26.25;
  k.e0_for_kh = 5000;
  k.kh_alpha = {4, 8, 0};
  load_pari_jk();
  EXPECT_EQ(ecj_lines("x", proposed_model_params()),
            (std::vector<std::string>{"x",   " 2 ",   " 30 ", " 0 ",  " 0 ",  " 0 ",  " 0 ",  " 0 ",     " 2 ",
                                      " 5 ", " 100 ", " 21 ", " 22 ", " 23 ", " 24 ", " 25 ", " 26.25 ", " 5000 ",
                                      " 0 ", " 4 ",   " 8 ",  " 0 ",  " 0 ",  " 0 ",  " 0 ",  " 0 ",     " 0 ",
                                      " 0 ", " 0 ",   " 2 ",  " 3 ",  " 1 ",  " .5 ", " 2 ",  " 1 "}));
}

// The shorter form is the path and 28 values. Reading it must fill values 29 to 34 with defaults,
// and writing must then give the full form. The input has bare numbers such as "0.5" while the
// output has " .5 ", so reading is looser about blanks and leading zeros than writing. The path
// line written is the one passed to write_ecj_file, not the old one from the file.
TEST_F(ProposedModelFilesTest, AnOldEcjFileOf29LinesGetsTheSixLaterDefaultsAndIsWrittenBackAs35Lines) {
  std::vector<std::string> old = {"C:\\old\\岸壁_pari.CSV",
                                  "0",
                                  "7.5",
                                  "1",
                                  "1500",
                                  "10",
                                  "0.5",
                                  "1",
                                  "1",
                                  "6",
                                  "12000",
                                  "1",
                                  "2",
                                  "3",
                                  "4",
                                  "5",
                                  "6.5",
                                  "7",
                                  "2.5",
                                  "80",
                                  "90",
                                  "2",
                                  "3000",
                                  "4",
                                  "1.5",
                                  "0",
                                  "120000",
                                  "210",
                                  "3500"};
  ASSERT_EQ(old.size(), 29u);
  ASSERT_EQ(write_file_bytes_atomic(companion(), test::cp932_crlf(old)), "");
  ProposedModelParams p;
  // Each of the six fields starts with something other than its default, for example 1 against 2
  // for the first and 0.4 against 0.5 for k0. A reader that merely left the missing fields alone
  // would therefore be caught.
  p.rowe_dr_method = 1;
  p.embedded_pressure_pattern = 1;
  p.seabed_pressure_choice = 2;
  p.k0 = 0.4;
  p.embedment_decision = 1;
  p.section_state = 2;
  ASSERT_EQ(read_ecj_file(companion(), p), "");
  EXPECT_EQ(p.rowe_dr_method, 2);
  EXPECT_EQ(p.embedded_pressure_pattern, 3);
  EXPECT_EQ(p.seabed_pressure_choice, 1);
  EXPECT_EQ(p.k0, 0.5);
  EXPECT_EQ(p.embedment_decision, 2);
  EXPECT_EQ(p.section_state, 1);
  ASSERT_EQ(write_ecj_file(folder() / "back.ECJ", "/p/岸壁_pari.CSV", p), "");
  EXPECT_EQ(*read_file_bytes(folder() / "back.ECJ"), test::cp932_crlf({"/p/岸壁_pari.CSV",
                                                                       " 0 ",
                                                                       " 7.5 ",
                                                                       " 1 ",
                                                                       " 1500 ",
                                                                       " 10 ",
                                                                       " .5 ",
                                                                       " 1 ",
                                                                       " 1 ",
                                                                       " 6 ",
                                                                       " 12000 ",
                                                                       " 1 ",
                                                                       " 2 ",
                                                                       " 3 ",
                                                                       " 4 ",
                                                                       " 5 ",
                                                                       " 6.5 ",
                                                                       " 7 ",
                                                                       " 2.5 ",
                                                                       " 80 ",
                                                                       " 90 ",
                                                                       " 2 ",
                                                                       " 3000 ",
                                                                       " 4 ",
                                                                       " 1.5 ",
                                                                       " 0 ",
                                                                       " 120000 ",
                                                                       " 210 ",
                                                                       " 3500 ",
                                                                       " 2 ",
                                                                       " 3 ",
                                                                       " 1 ",
                                                                       " .5 ",
                                                                       " 2 ",
                                                                       " 1 "}));
}

// Two lengths are valid, 28 values and 34 or more. 27 values are too few, and 30 lie between the
// two forms, so neither may be filled up with defaults. The remaining cases keep a valid length
// but spoil one value, apart from the empty file. A refusal has to leave the caller's record as it
// was, so the values must be checked before they are stored.
TEST_F(ProposedModelFilesTest, ADamagedEcjFileIsRefusedAndLeavesTheRecordAlone) {
  std::vector<std::string> full = {"path"};
  // The filler values are 0, 1 and 2 in turn, which suit integer and real fields alike. Value 34
  // becomes 34 % 3 = 1, and the last check of this test relies on that.
  for (int n = 1; n <= 34; ++n) full.push_back(" " + std::to_string(n % 3) + " ");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  cases.push_back({"27 values", {full.begin(), full.begin() + 28}});
  cases.push_back({"30 values", {full.begin(), full.begin() + 31}});
  auto text = full;
  text[5] = "abc";
  cases.push_back({"text for a number", text});
  auto trailing = full;
  trailing[2] = " 1.5x ";
  cases.push_back({"number with text after it", trailing});
  auto huge = full;
  // Value 1 is an integer field and 40000 is above 32767, the largest 16-bit signed number. It has
  // to be refused and not wrapped round to a negative number.
  huge[1] = " 40000 ";
  cases.push_back({"integer out of range", huge});
  cases.push_back({"empty", {}});
  for (const Case& c : cases) {
    ASSERT_EQ(write_file_bytes_atomic(companion(), test::cp932_crlf(c.lines)), "");
    ProposedModelParams p;
    // Neither 7 nor 0.25 occurs in the files of this test, so a field that was overwritten before
    // the reader met the damage would show.
    p.wall_method = 7;
    p.k0 = 0.25;
    EXPECT_NE(read_ecj_file(companion(), p), "") << c.what;
    EXPECT_EQ(p.wall_method, 7) << c.what;
    EXPECT_EQ(p.k0, 0.25) << c.what;
  }
  // Blank lines after the last value and surplus lines do no harm.
  auto padded = full;
  // The extra 9 comes directly after value 34. If the reader counted from the end, or let later
  // lines overwrite the last field, section_state would be 9 and not 1.
  padded.push_back(" 9 ");
  padded.push_back("");
  ASSERT_EQ(write_file_bytes_atomic(companion(), test::cp932_crlf(padded)), "");
  ProposedModelParams p;
  EXPECT_EQ(read_ecj_file(companion(), p), "");
  EXPECT_EQ(p.section_state, 34 % 3);
}

// A file that exists but cannot be read must not stop the load. The user gets one box that names
// the file, and the conditions end up the same as if there were no companion. That is why the
// expected lines are shared with the test that has no file.
TEST_F(ProposedModelFilesTest, ADamagedEcjFileIsNamedInABoxAndTheDefaultsApply) {
  write_installed_parical();
  design_data().YaitaJk.rowe_subgrade_modulus = 12.5;
  fill_anchor_page(design_data().HikaeJk);
  ASSERT_EQ(write_file_bytes_atomic(companion(), test::cp932_crlf({"path", " 1 ", " 2 "})), "");
  // Boxes reach the test as records on standard error, so the capture has to begin before the
  // load. The record holds the line break as a backslash and an n, which is why the expected text
  // below has a doubled backslash.
  testing::internal::CaptureStderr();
  load_pari_jk();
  const auto boxes = test::record_lines(testing::internal::GetCapturedStderr(), {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(
      boxes[0].find("KPZBOX\t提案モデル計算\t提案モデルの計算条件ファイルを読み込めません。\\n" + companion().string()),
      std::string::npos)
      << boxes[0];
  EXPECT_NE(boxes[0].find("既定値を使用します。"), std::string::npos);
  EXPECT_EQ(ecj_lines("/p/岸壁_pari.CSV", proposed_model_params()), kAnchorPileDefaults);
}

TEST_F(ProposedModelFilesTest, CompanionAndCecjdataAreIdenticalByteForByte) {
  ProposedModelParams p;
  set_proposed_model_defaults(p, design_data());
  // These numbers exercise the printed form at its edges. 0.125 loses its leading zero, 1e-5 goes
  // to exponent form with two exponent digits, and in -0.5 the minus sign takes the place of the
  // leading blank, giving "-.5 ". The two factors are values 19 and 20 and k0 is value 32, hence
  // the indexes below.
  p.anchor_kh_alpha = {0.125, 1e-5, 0};
  p.k0 = -0.5;
  ASSERT_EQ(write_proposed_model_files(folder(), companion().string(), "/p/岸壁_pari.CSV", p), "");
  const auto a = read_file_bytes(companion());
  const auto b = read_file_bytes(folder() / "CECJDATA");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  const auto lines = split_lines(*a);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[19], " .125 ");
  EXPECT_EQ(lines[20], " 1E-05 ");
  EXPECT_EQ(lines[32], "-.5 ");
}

// The first two cases fail on the text of the path. Hangul has no code in CP932, and the long
// result path comes to 1 + 250 + 9 = 260 bytes against the limit of 254. The third has a valid
// path but a missing folder, so it fails when the companion is written, by which time CECJDATA is
// already there.
TEST_F(ProposedModelFilesTest, APathTheFilesCannotCarryOrAFolderThatCannotBeWrittenStopsBeforeAnyFile) {
  ProposedModelParams p;
  struct Case {
    const char* what;
    std::string companion, result;
  } cases[] = {
      {"not CP932", (folder() / "한.ECJ").string(), (folder() / "한_pari.CSV").string()},
      {"longer than 254 bytes", (folder() / "a.ECJ").string(), "/" + std::string(250, 'a') + "_pari.CSV"},
      {"no such folder", (folder() / "gone/a.ECJ").string(), (folder() / "gone/a_pari.CSV").string()},
  };
  for (const Case& c : cases) {
    EXPECT_NE(write_proposed_model_files(folder(), c.companion, c.result, p), "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.companion)) << c.what;
  }
  // The path is checked before any file; a companion that cannot be written is
  // the last write and follows the work file.
  EXPECT_TRUE(std::filesystem::exists(folder() / "CECJDATA"));
  // The third case left this work file behind. It is removed so that the repeated first case can
  // show that a refused path writes no CECJDATA either.
  std::filesystem::remove(folder() / "CECJDATA");
  EXPECT_NE(write_proposed_model_files(folder(), cases[0].companion, cases[0].result, p), "");
  EXPECT_FALSE(std::filesystem::exists(folder() / "CECJDATA"));
}

TEST_F(ProposedModelFilesTest, PariCalDatIsWrittenInTheInstalledForm) {
  const auto installed = read_file_bytes(std::filesystem::path(KPZ_SOURCE_DIR) / "data/PARICAL.DAT");
  ASSERT_TRUE(installed);
  // The nines differ from every installed value, so a field the reader skipped would show. Writing
  // the values back with flag 0 must give the installed file byte for byte, including its caption
  // lines and closing note.
  PariCalParams read{9, 9, 9, 9};
  ASSERT_EQ(read_parical_values(std::filesystem::path(KPZ_SOURCE_DIR) / "data/PARICAL.DAT", read), "");
  EXPECT_EQ(read.DelDD, 0.1);
  EXPECT_EQ(read.TLEM, 0.01);
  EXPECT_EQ(read.TLERF, 0.01);
  EXPECT_EQ(read.initial_embedment_ratio, 0.5);
  ASSERT_EQ(write_parical_dat(folder() / "PARICAL.DAT", 0, read), "");
  EXPECT_EQ(*read_file_bytes(folder() / "PARICAL.DAT"), *installed);

  // Four different values and flag 1 show that each number lands under its own caption. The last
  // one, 0, is the lowest ratio the file's own caption allows.
  ASSERT_EQ(write_parical_dat(folder() / "PARICAL.DAT", 1, {0.25, 0.001, 0.0001, 0}), "");
  EXPECT_EQ(*read_file_bytes(folder() / "PARICAL.DAT"),
            test::cp932_crlf({"$提案モデル通常計算フラグ  0:OFF  1:ON", " 1 ", "$(DelDD)根入れ長の増分", " .25 ",
                              "$(TLEM)最大曲げモーメントの収束許容値", " .001 ", "$(TLERF)rfおよびS型地盤バネの収束許容値",
                              " .0001 ", "$収束根入れ長の初期値（突出長に対する比で 0.0≦x＜1.0）", " 0 ",
                              "※各項目の数字のみ変更し､フォーマットは変更しないこと｡"}));

  ASSERT_EQ(
      write_file_bytes_atomic(folder() / "short.DAT", test::cp932_crlf({"$", " 1 ", "$", " .1 ", "$", " .01 "})), "");
  // The short file holds the flag and two of the four values, among them 0.01 for TLEM. TLEM
  // staying at 2 shows that even a value that was present is not stored when the file as a whole
  // is refused.
  PariCalParams kept{1, 2, 3, 4};
  EXPECT_NE(read_parical_values(folder() / "short.DAT", kept), "");
  EXPECT_EQ(kept.TLEM, 2);
}

}  // namespace
}  // namespace kpz

#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

// The example project of the proposed model: a saved project and its companion
// as the writers make them, inside what the single run supports, with one sandy
// land-side layer below the sea bed so that pattern 1 may be chosen too.
TEST(ProposedModelSample, IsASavedProjectTheSingleRunSupports) {
  const auto samples = test::source_path("data/samples");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(samples / "sample_proposed_model.vk3", project->refs()).ok);
  // Writing the opened project out again must give the file's exact bytes. A change to the project
  // form therefore fails here until the sample is saved anew.
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())),
            *read_file_bytes(samples / "sample_proposed_model.vk3"));
  const DesignData& d = project->design;
  EXPECT_EQ(d.SekkeiJk.embedment_method, SekkeiJkRecord::kFreeEarthSupport);
  EXPECT_EQ(d.YaitaJk.moment_range_end, 1) << "referred to the design sea bed";
  EXPECT_EQ(d.SekkeiJk.review_persistent, 1);
  EXPECT_EQ(d.SekkeiJk.review_seismic, 1);
  EXPECT_EQ(d.SekkeiJk.anchorage_type, SekkeiJkRecord::kAnchorPile);
  EXPECT_EQ(d.TaiJk.tie_type, TaiJkRecord::kTieRod);
  EXPECT_EQ(d.DosouJk.active_layers[1].soil_kind, DosouRow::kSandy);
  EXPECT_EQ(d.DosouJk.active_layers[1].top_level, d.SekkeiJk.seabed_level[0]);
  EXPECT_EQ(d.DosouJk.passive_layers[0].soil_kind, DosouRow::kSandy);
  EXPECT_TRUE(exists(samples / "sample_proposed_model.vkg"));

  ProposedModelParams p;
  ASSERT_EQ(read_ecj_file(samples / "sample_proposed_model.ECJ", p), "");
  EXPECT_EQ(p.wall_method, 0);
  EXPECT_EQ(p.wall_kc_method, 1);
  EXPECT_EQ(p.wall_n_mean, 15);
  EXPECT_EQ(ecj_lines("sample_proposed_model_pari.CSV", p),
            split_lines(*from_cp932(*read_file_bytes(samples / "sample_proposed_model.ECJ"))));
  // The conditions take over the project's anchorage page before they are judged, so the two
  // refusal functions see values that agree with the design data. The project is accepted as it
  // stands, and then again with pressure pattern 1, for the single run and the trial alike.
  take_anchorage_page(p, d.HikaeJk);
  EXPECT_EQ(proposed_model_refusal(d, p), std::nullopt);
  p.embedded_pressure_pattern = 1;
  EXPECT_EQ(proposed_model_refusal(d, p), std::nullopt);
  EXPECT_EQ(proposed_trial_refusal(d, p), std::nullopt);
}

// The trial's preconditions are its own: it needs the seismic review, takes the
// ship's tractive force and every tie member (one other than a tie rod with its
// area in the conditions), and refuses what the single run refuses of the rest.
TEST(ProposedModelPreconditions, TheTrialTakesTractionAndOtherTieMembers) {
  const auto samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  auto project = test::make_project();
  ASSERT_TRUE(openfile(samples / "sample_proposed_model.vk3", project->refs()).ok);
  ProposedModelParams sample;
  ASSERT_EQ(read_ecj_file(samples / "sample_proposed_model.ECJ", sample), "");
  using Change = std::function<void(DesignData&, ProposedModelParams&)>;
  const std::optional<std::string> accepted;
  // Each case holds the exact message expected from the single run and from the trial, with an
  // empty optional for acceptance. Cases with two obstacles fix which one is reported. With an
  // anchor slab and traction the single run names the slab. With a PC wall and traction it names
  // the traction, while the trial, which accepts traction, goes on to name the wall.
  struct Case {
    const char* what;
    Change change;
    std::optional<std::string> single, trial;
  } cases[] = {
      {"the sample", [](auto&, auto&) {}, accepted, accepted},
      {"ship traction", [](DesignData& d, auto&) { d.SekkeiJk.review_traction = 1; },
       "本計算は、現在のところけん引力作用時には対応していません。", accepted},
      {"a tie bar with its area",
       [](DesignData& d, ProposedModelParams& p) {
         d.TaiJk.tie_type = TaiJkRecord::kTieBar;
         p.tie_area = 1500;
       },
       "本計算は、現在のところタイロッドのみ計算可能です。", accepted},
      {"a rope without its area", [](DesignData& d, auto&) { d.TaiJk.tie_type = TaiJkRecord::kTieRope; },
       "本計算は、現在のところタイロッドのみ計算可能です。",
       "タイ材(タイロッド以外)の断面積(mm2)を0より大きい値で設定してください。"},
      {"no seismic review", [](DesignData& d, auto&) { d.SekkeiJk.review_seismic = 0; }, accepted,
       "本計算は、地震時の検討が含まれている必要があります。"},
      {"anchor slab, with traction",
       [](DesignData& d, auto&) {
         d.SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorSlab;
         d.SekkeiJk.review_traction = 1;
       },
       "本計算は、現在のところ控え版には対応していません。", "本計算は、現在のところ控え版には対応していません。"},
      {"deflection curve, tie cable",
       [](DesignData& d, ProposedModelParams& p) {
         d.SekkeiJk.embedment_method = SekkeiJkRecord::kDeflectionCurve;
         d.TaiJk.tie_type = TaiJkRecord::kTieCable;
         p.tie_area = 1500;
       },
       "本計算は、現在のところたわみ曲線法には対応していません。",
       "本計算は、現在のところたわみ曲線法には対応していません。"},
      {"PC front wall, traction",
       [](DesignData& d, auto&) {
         d.YaitaJk.section_mode = 5;
         d.SekkeiJk.review_traction = 1;
       },
       "本計算は、現在のところけん引力作用時には対応していません。", "PC矢板は現在のところ計算対象外です。"},
  };
  for (const Case& c : cases) {
    // Every case starts from new copies of the sample, so a change made by one case cannot cause
    // the refusal seen in the next.
    DesignData d = project->design;
    ProposedModelParams p = sample;
    c.change(d, p);
    EXPECT_EQ(proposed_model_refusal(d, p), c.single) << c.what;
    EXPECT_EQ(proposed_trial_refusal(d, p), c.trial) << c.what;
  }
}

}  // namespace
}  // namespace kpz
