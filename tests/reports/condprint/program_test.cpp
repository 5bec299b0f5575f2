// CONDPRINT's whole step in a scratch work folder: the work files, the generated
// forms numbered without gaps, the page and its placements, the trial mode and
// the files it cannot do without.

#include <gtest/gtest.h>

#include "main/model/projectfile.h"
#include "reports/condprint/condition_report.h"
#include "tests/engines/earthpressure/ep_harness.h"
#include "tests/main/model/project_fixture.h"

namespace kpz::condprint {
namespace {

using test::EngineFolder;
using Lines = std::vector<std::string>;

// Runs make_condition_report in a scratch folder on the sample quay wall and checks the files and
// message boxes it leaves. SetUp loads the project and copies the buoyancy file; a test then edits
// the design data or adds control files, and run writes CAL_RQD.DAT from the project just before
// the step starts. Edits must therefore come before run. Only the refusal test starts the step
// directly, to have a folder without CAL_RQD.DAT.
class ConditionReport : public testing::Test {
 protected:
  // A failed ASSERT here keeps gtest from running the test body, so no test works on a half-loaded
  // project.
  void SetUp() override {
    ASSERT_TRUE(openfile(test::source_path("data/samples/sample_quay_wall.vk3"), project_->refs()).ok);
    std::filesystem::copy_file(test::source_path("data/Furyoku.dat"), folder_ / "Furyoku.dat");
  }
  DesignData& design() { return project_->design; }
  void write_project() {
    ASSERT_EQ(write_text_lines(folder_ / "CAL_RQD.DAT", project_file_lines(project_->refs())), "");
  }
  test::EngineOutcome run() {
    write_project();
    return folder_.run("", [] { make_condition_report(); });
  }
  // A file that is absent reads as the single line "<missing>", so a comparison fails with a
  // readable difference.
  Lines file(const std::string& name) { return read_text_lines(folder_ / name).value_or(Lines{"<missing>"}); }
  bool exists(const std::string& name) { return std::filesystem::exists(folder_ / name); }

  EngineFolder folder_;
  std::unique_ptr<test::TestProject> project_ = test::make_project();
};

TEST_F(ConditionReport, SampleProjectGivesNineSectionsAndBothFigures) {
  auto outcome = run();
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.boxes, Lines{});
  const Lines titles = {"形状寸法", "設計潮位", "残留水位", "粘着基準線", "上載荷重", "水の単位体積重量", "照査用震度",
                        "降伏応力度", "腐食しろ"};
  EXPECT_EQ(file("PFMTITLE.TMP"), titles);
  // One count per section in the order of the titles. Each includes the closing empty line, which
  // is why the one-line water section counts 2.
  EXPECT_EQ(file("PFMCNT.TMP"), (Lines{"8", "3", "2", "2", "5", "2", "2", "5", "7"}));
  // This test writes no CAL_FILE.INF, and the stamp line is expected to hold six zeros and no
  // name.
  Lines page = {"設計条件", "   0   0   0   0   0   0        ", "$M0 設計条件", "$0  1行.PFM"};
  // The form number is the position of the section in the title list, not a fixed number per
  // section.
  for (std::size_t k = 0; k < titles.size(); ++k) {
    page.push_back("$M1 " + titles[k]);
    page.push_back("$0  SEKLST" + std::to_string(k) + ".PFM");
  }
  page.push_back("$1                  SJOKEN0.PZK");
  page.push_back("$1                  SJOKEN1.PZK");
  EXPECT_EQ(file("RPTQ1000.PDT"), page);
  // The unit weight of water: one value line and the closing empty line.
  EXPECT_EQ(file("SEKLST5.PFM"),
            (Lines{"SEKLST5.PFM", "2", "                                                       10.10 kN/m$U3$Z", ""}));
  // PFMTEMP.TMP holds every section with its header line.
  const Lines temp = file("PFMTEMP.TMP");
  EXPECT_EQ(temp.front(), "@-2 形状寸法");
  // Nine header lines plus the section counts, 9 + 36 = 45 lines.
  EXPECT_EQ(temp.size(), 9u + 8 + 3 + 2 + 2 + 5 + 2 + 2 + 5 + 7);
  EXPECT_EQ(file("SJOKEN0.PZK").at(0), "SJOKEN0.PZK  設計条件図[永続状態]");
  EXPECT_EQ(file("SJOKEN1.PZK").at(0), "SJOKEN1.PZK  設計条件図[変動状態]");
}

TEST_F(ConditionReport, FormsAreNumberedWithoutGaps) {
  // Takes away the seismic coefficient and corrosion sections, leaving seven. The yield stress
  // section moves up from SEKLST7 to SEKLST6, and the seismic figure goes too.
  design().SekkeiJk.review_seismic = 0;
  design().HikaeJk.allowable_disp_switch = 0;
  // Both the front and the member rates are cleared for the corrosion section to disappear.
  design().FusyokuJk.front_rate = {0, 0, 0};
  design().FusyokuJk.member_rate = {};
  EXPECT_EQ(run().exit_code, 0);
  EXPECT_EQ(file("PFMTITLE.TMP"),
            (Lines{"形状寸法", "設計潮位", "残留水位", "粘着基準線", "上載荷重", "水の単位体積重量", "降伏応力度"}));
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(exists("SEKLST" + std::to_string(k) + ".PFM")) << k;
  EXPECT_FALSE(exists("SEKLST7.PFM"));
  EXPECT_EQ(file("SEKLST6.PFM").at(0), "SEKLST6.PFM");
  const Lines page = file("RPTQ1000.PDT");
  EXPECT_EQ(page.back(), "$1                  SJOKEN0.PZK");
  EXPECT_FALSE(exists("SJOKEN1.PZK"));
}

TEST_F(ConditionReport, DisplacementSectionComesBeforeTheCorrosion) {
  design().SekkeiJk.anchorage_type = 0;
  design().HikaeJk.allowable_disp_switch = 1;
  EXPECT_EQ(run().exit_code, 0);
  const Lines titles = file("PFMTITLE.TMP");
  // Fatal on purpose, because the next lines index entries 8 and 9.
  ASSERT_EQ(titles.size(), 10u);
  EXPECT_EQ(titles[8], "控え工天端許容変位量");
  EXPECT_EQ(titles[9], "腐食しろ");
}

TEST_F(ConditionReport, TrialModeDrawsButDoesNotPlaceThePersistentFigure) {
  // A file holding one empty line is enough to switch to trial mode.
  ASSERT_EQ(write_text_lines(folder_ / "KH_TRIAL.DAT", {""}), "");
  EXPECT_EQ(run().exit_code, 0);
  EXPECT_TRUE(exists("SJOKEN0.PZK"));
  const Lines page = file("RPTQ1000.PDT");
  EXPECT_EQ(std::count(page.begin(), page.end(), "$1                  SJOKEN0.PZK"), 0);
  EXPECT_EQ(page.back(), "$1                  SJOKEN1.PZK");
  // Two value lines and the closing empty line make 3, against 5 in the ordinary run, because the
  // persistent line of each side is dropped.
  EXPECT_EQ(file("SEKLST4.PFM"),
            (Lines{"SEKLST4.PFM", "3", "                                  (主働側) 変動状態    5.000 kN/m$U2$Z",
                   "                                  (受働側) 変動状態    0.000 kN/m$U2$Z", ""}));
}

TEST_F(ConditionReport, StampLineCarriesTheRunStampAndTheWholeName) {
  const std::string name = "港湾岸壁_第一工区_控え矢板式_検討ケース一覧";  // longer than 31 bytes
  // The name comes first and six stamp numbers follow the title. Each number is set right-aligned
  // in four columns, then eight blanks and the name; the title does not appear in the line.
  ASSERT_EQ(write_text_lines(folder_ / "CAL_FILE.INF", {name, "title", "2026", "12", "17", "9", "5", "30"}), "");
  EXPECT_EQ(run().exit_code, 0);
  EXPECT_EQ(file("RPTQ1000.PDT").at(1), "2026  12  17   9   5  30        " + name);
}

TEST_F(ConditionReport, RefusesWithoutItsInputFiles) {
  // Bypasses the fixture's run, which would write CAL_RQD.DAT.
  auto no_project = folder_.run("", [] { make_condition_report(); });
  EXPECT_EQ(no_project.exit_code, 1);
  EXPECT_EQ(no_project.boxes, Lines{"error\t(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)がｵｰﾌﾟﾝできません.\tOK"});
  EXPECT_FALSE(exists("RPTQ1000.PDT"));

  // CAL_RQD.DAT is written by this second run, so the buoyancy file is the only input lacking and
  // must be the one named in the box.
  std::filesystem::remove(folder_ / "Furyoku.dat");
  auto no_buoyancy = run();
  EXPECT_EQ(no_buoyancy.exit_code, 1);
  EXPECT_EQ(no_buoyancy.boxes, Lines{"error\t(ERROR)-浮力用ﾌｧｲﾙ(Furyoku.dat)がｵｰﾌﾟﾝできません.\tOK"});
  EXPECT_FALSE(exists("RPTQ1000.PDT"));
}

}  // namespace
}  // namespace kpz::condprint
