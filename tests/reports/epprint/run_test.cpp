// EPPRINT's run: which page files a DOATSU.SIK gives, their titles, headings and
// stamp lines, pw per page, the trial mode and a file that ends too early.

#include "reports/epprint/earth_pressure_report.h"
#include "tests/reports/epprint/epprint_harness.h"
#include "tests/reports/epprint/run_shapes.h"

namespace kpz::test {

// A DOATSU.SIK of the given shape through the kit's writer: one sand layer per
// side; adjust changes the file before it is written.
std::string doatsu_sik(const Shape& shape, const std::function<void(ho::DoatsuSikFile&)>& adjust) {
  // Fills the header, adds one block per key in the order the kit gives, lets adjust change the
  // result and returns the written text. Unset fields keep their defaults.
  ho::DoatsuSikFile file;
  auto& h = file.header;
  h.situations = shape.situations;
  h.method_flag = shape.method;
  h.traction_flag = shape.traction;
  h.water_unit_weight = 10.1;
  h.lwl = 0.0;
  h.residual_water_level = 1.2;
  h.superstructure_top = 3.0;
  h.seabed_level[0] = h.seabed_level[1] = -10.0;
  h.seabed_level_minus_10[0] = h.seabed_level_minus_10[1] = -20.0;
  h.kh_digits = 2;
  h.clay_seismic_method = 2;
  // Method 1 maps to embedment method 6 and the others to 7. The key order and the blocks use the
  // same mapping and must stay in step.
  for (const ho::SikBlockKey& key : ho::sik_block_order(shape.situations, shape.traction, shape.method == 1 ? 6 : 7)) {
    ho::SikBlock b;
    b.key = key;
    b.embedment_method = shape.method == 1 ? 6 : 7;
    switch (key.kind) {
      case ho::SikBlockKind::Dganma: {
        ho::DganmaBlock d{};
        // Sub-case 0 has nothing before it to repeat, so its factors are marked as different
        // whatever the shape says; only later sub-cases follow shape.differs.
        d.factors.differs = key.case_index == 0 ? 1 : shape.differs;
        d.factors.external_force_factor =
            key.situation == 0 ? shape.persistent_force_factor : shape.variable_force_factor;
        d.values.residual_water_level_d = shape.rwl_d;
        b.data = d;
        break;
      }
      case ho::SikBlockKind::Doatsu: {
        ho::DoatsuBlock d;
        // The active side starts at the wall top, 3.0, and the passive side at the seabed, -10.0;
        // both end at -26.0.
        d.active = side({layer(1, 3.0, -26.0, 0, 100)});
        d.passive = side({layer(1, -10.0, -26.0, 0, 248)});
        b.data = d;
        break;
      }
      case ho::SikBlockKind::Kajyu: {
        ho::KajyuBlock d;
        // One active row with the same levels and pressures as the table above, zero in the other
        // two pairs, and no passive rows.
        d.active.push_back({3.0, -26.0, {0, 100}, {0, 0}, {0, 0}});
        b.data = d;
        break;
      }
      case ho::SikBlockKind::Etc: {
        ho::EtcBlock d;
        // The design force 15 is fixed and does not follow the shape's force factors. Tests that
        // vary the factor should look at the printed factor, not at the force.
        if (shape.with_force) d.forces.push_back({2.0, 1.0, 10.0, 15.0, 15.0, "BOLLARD"});
        b.data = d;
        break;
      }
      // Empty hydrodynamic and shindo blocks are still added, because the reader expects them at
      // their place in the order.
      case ho::SikBlockKind::Dosui: b.data = ho::DosuiBlock{}; break;
      case ho::SikBlockKind::Shindo: b.data = ho::ShindoBlock{}; break;
    }
    file.blocks.push_back(std::move(b));
  }
  // Runs last so that it can override the defaults set above; an empty function leaves the file as
  // it is.
  if (adjust) adjust(file);
  return ho::write_doatsu_sik(file);
}

namespace {

using namespace report;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Lets the run tests pass a braced shape alone; the null function means no adjustment.
std::string doatsu_sik(const Shape& shape) { return doatsu_sik(shape, nullptr); }

// Keeps the folder together with the outcome, since page() reads the files from it after the run
// has ended.
struct ReportRun {
  ScratchFolder folder;
  EngineOutcome outcome;
  Lines written;  // page, figure and scratch files, sorted
  Lines page(const std::string& name) const { return file_lines(folder.path() / name); }
};

// Puts the input into the folder, runs the report there and lists what it left behind. The empty
// KH_TRIAL.DAT switches trial mode on by being there.
void run(ReportRun& r, const std::string& sik, bool trial = false) {
  write_file_bytes_atomic(r.folder.path() / "DOATSU.SIK", sik);
  if (trial) write_file_bytes_atomic(r.folder.path() / "KH_TRIAL.DAT", "");
  r.outcome = run_in(r.folder, [] { make_earth_pressure_report(); });
  for (const auto& entry : fs::directory_iterator(r.folder.path())) {
    const std::string name = entry.path().filename().string();
    // The name filter leaves out the input files: DOATSU.SIK does not begin with DOAT_Z, and the
    // trial file counts only with the extension TMP.
    if (name.rfind("RPTQ", 0) == 0 || name.rfind("DOAT_Z", 0) == 0 || name == "KH_TRIAL.TMP") r.written.push_back(name);
  }
  // A directory is listed in no fixed order, while the expected lists are sorted by name.
  std::sort(r.written.begin(), r.written.end());
}

// The lists are compared whole, so an extra file fails as well as a missing one. They show that
// method 2 has no pages for sub-case 1, and that trial mode drops the RPTQ10 and RPTQ203 pages but
// keeps RPTQ4001, RPTQ4002 and the figures of both situations.
TEST(EarthPressureRun, PageSetsBySubCasesSituationsAndTrialMode) {
  struct Case {
    const char* what;
    Shape shape;
    bool trial;
    Lines written;
  } cases[] = {
      {"one situation, free earth support", {1, 1, 0}, false,
       {"DOAT_Z00.PZK", "DOAT_Z01.PZK", "DOAT_Z02.PZK", "RPTQ1001.PDT", "RPTQ1002.PDT", "RPTQ1011.PDT", "RPTQ1012.PDT",
        "RPTQ4001.PDT", "RPTQ4002.PDT"}},
      {"two situations, deflection curve, traction", {2, 2, 1}, false,
       {"DOAT_Z00.PZK", "DOAT_Z02.PZK", "DOAT_Z03.PZK", "DOAT_Z10.PZK", "DOAT_Z12.PZK", "RPTQ1001.PDT", "RPTQ1002.PDT",
        "RPTQ2001.PDT", "RPTQ2002.PDT", "RPTQ2031.PDT", "RPTQ2032.PDT", "RPTQ4001.PDT", "RPTQ4002.PDT", "RPTQ5001.PDT",
        "RPTQ5002.PDT"}},
      {"trial mode, two situations, traction", {1, 2, 1}, true,
       {"DOAT_Z00.PZK", "DOAT_Z01.PZK", "DOAT_Z02.PZK", "DOAT_Z03.PZK", "DOAT_Z10.PZK", "DOAT_Z11.PZK", "DOAT_Z12.PZK",
        "KH_TRIAL.TMP", "RPTQ2001.PDT", "RPTQ2002.PDT", "RPTQ2011.PDT", "RPTQ2012.PDT", "RPTQ4001.PDT", "RPTQ4002.PDT",
        "RPTQ5001.PDT", "RPTQ5002.PDT"}},
      {"factors equal to sub-case 0: no figure of sub-cases 1 and 2", {1, 2, 0, 0}, false,
       {"DOAT_Z00.PZK", "DOAT_Z10.PZK", "RPTQ1001.PDT", "RPTQ1002.PDT", "RPTQ1011.PDT", "RPTQ1012.PDT", "RPTQ2001.PDT",
        "RPTQ2002.PDT", "RPTQ2011.PDT", "RPTQ2012.PDT", "RPTQ4001.PDT", "RPTQ4002.PDT", "RPTQ5001.PDT",
        "RPTQ5002.PDT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, or files of the case before would appear in the list.
    ReportRun r;
    run(r, doatsu_sik(c.shape), c.trial);
    ASSERT_EQ(r.outcome.exit_code, 0) << (r.outcome.boxes.empty() ? "" : r.outcome.boxes[0]);
    EXPECT_EQ(r.written, c.written);
  }
}

TEST(EarthPressureRun, TitlesStampLinesAndHeadings) {
  ReportRun r;
  run(r, doatsu_sik({2, 2, 1}));
  ASSERT_EQ(r.outcome.exit_code, 0);
  // Only the opening lines of each page are given. The $M0 chapter heading stands on RPTQ1001 and
  // RPTQ4001; the pages of the variable situation start at $M1 because the chapter is already
  // open.
  const std::pair<const char*, Lines> pages[] = {
      {"RPTQ1001.PDT", {"(矢板照査用)-[永続状態]土圧及び残留水圧", "   0   0   0   0   0   0        ", "$M0 矢板の検討",
                        "$0  1行.PFM", "$M1 永続状態", "$0  1行.PFM", "$M2 外力算出式"}},
      {"RPTQ1002.PDT", {"(矢板照査用)-[永続状態]荷重のまとめ", "   0   0   0   0   0   0        ", "$R  12"}},
      {"RPTQ2001.PDT", {"(矢板照査用)-[変動状態]土圧及び残留水圧", "   0   0   0   0   0   0        ",
                        "$M1 レベル１地震動に関する変動状態", "$0  1行.PFM", "$M2 外力算出式"}},
      {"RPTQ2002.PDT", {"(矢板照査用)-[変動状態]荷重のまとめ", "   0   0   0   0   0   0        ", "$R  12"}},
      {"RPTQ4001.PDT", {"(断面計算用)-[永続状態]土圧及び残留水圧", "   0   0   0   0   0   0        ",
                        "$M0 断面計算用外力の算定", "$0  1行.PFM", "$M1 永続状態", "$0  1行.PFM", "$R  13"}},
      {"RPTQ5001.PDT", {"(断面計算用)-[変動状態]土圧及び残留水圧", "   0   0   0   0   0   0        ",
                        "$M1 レベル１地震動に関する変動状態", "$0  1行.PFM", "$R  14"}},
      {"RPTQ2031.PDT", {"(船舶のけん引力作用時計算用)土圧及び残留水圧", "   0   0   0   0   0   0        ",
                        "$M1 船舶のけん引力に関する変動状態", "$0  1行.PFM", "$R  13"}},
      {"RPTQ2032.PDT", {"(船舶のけん引力作用時計算用)荷重のまとめ", "   0   0   0   0   0   0        ", "$R  12"}},
  };
  for (const auto& [name, head] : pages) {
    const Lines lines = r.page(name);
    // Guards the range taken from the page in the next check, which would run past the end of a
    // shorter page.
    ASSERT_GE(lines.size(), head.size()) << name;
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(head.size())), head) << name;
  }
  // Titles for method 1, which the run above does not reach as its shape uses method 2. The
  // arguments are method, situation, sub-case and whether the page is the loads summary.
  EXPECT_EQ(page_title(1, 0, 1, false), "(応力計算用)-[永続状態]土圧及び残留水圧");
  EXPECT_EQ(page_title(1, 1, 0, true), "(根入れ長用)-[変動状態]荷重のまとめ");
}

// Trial mode writes no RPTQ1001, so RPTQ2001 has to open the $M0 chapter itself. RPTQ5001 repeats
// its chapter too, although RPTQ4001 is still written.
TEST(EarthPressureRun, TrialModeOpensTheVariablePagesWithTheirChapter) {
  ReportRun r;
  run(r, doatsu_sik({1, 2, 0}), true);
  ASSERT_EQ(r.outcome.exit_code, 0);
  const Lines chapter_0 = {"$M0 矢板の検討", "$0  1行.PFM", "$M1 レベル１地震動に関する変動状態", "$0  1行.PFM"};
  const Lines chapter_2 = {"$M0 断面計算用外力の算定", "$0  1行.PFM", "$M1 レベル１地震動に関する変動状態", "$0  1行.PFM"};
  const Lines v0 = r.page("RPTQ2001.PDT"), v2 = r.page("RPTQ5001.PDT");
  ASSERT_GE(v0.size(), 6u);
  ASSERT_GE(v2.size(), 6u);
  // Skips the title and the stamp line, then takes the four heading lines.
  EXPECT_EQ(Lines(v0.begin() + 2, v0.begin() + 6), chapter_0);
  EXPECT_EQ(Lines(v2.begin() + 2, v2.begin() + 6), chapter_2);
  EXPECT_EQ(r.page("RPTQ4001.PDT")[2], "$M0 断面計算用外力の算定");
  EXPECT_EQ(r.page("RPTQ2011.PDT")[2], "$R  14") << "sub-case 1 has no headings of its own";
}

TEST(EarthPressureRun, ResidualWaterPressurePerPage) {
  // pw = round((RWLd - L.W.L.) × γw, 3): (1.26 - 0.0) × 10.1 = 12.726; (-0.2 - 0.0) × 10.1 = -2.02.
  EXPECT_DOUBLE_EQ(page_residual_water_pressure([] {
                     EarthPressureReportHeader h;
                     h.file.lwl = 0.0, h.file.water_unit_weight = 10.1;
                     return h;
                   }(),
                                                [] {
                                                  ho::DesignValueSet v{};
                                                  v.residual_water_level_d = 1.26;
                                                  return v;
                                                }()),
                   12.726);
  // The fifth value of the shape is the design residual water level, so the page must arrive at
  // the 12.726 worked out above, printed nine characters wide after its field number.
  ReportRun wet;
  run(wet, doatsu_sik({1, 1, 0, 1, 1.26}));
  EXPECT_TRUE(contains(wet.page("RPTQ1001.PDT"), "02   12.726"));
  // A level below L.W.L. is no error: the run ends with 0, and the page must hold the no-pressure
  // form and not the table form.
  ReportRun dry;
  run(dry, doatsu_sik({1, 1, 0, 1, -0.2}));
  ASSERT_EQ(dry.outcome.exit_code, 0);
  EXPECT_TRUE(contains(dry.page("RPTQ1001.PDT"), "$0  RWL_KYO2.PFM")) << "a negative pw prints the no-pressure form";
  EXPECT_FALSE(contains(dry.page("RPTQ1001.PDT"), "$0  RWL_KYO1.PFM"));
}

TEST(EarthPressureRun, EqualFactorsEndThePageAfterTheNote) {
  ReportRun r;
  // The 0 at the end of the shape marks the factors of sub-cases 1 and 2 as equal to those of
  // sub-case 0.
  run(r, doatsu_sik({1, 2, 0, 0}));
  ASSERT_EQ(r.outcome.exit_code, 0);
  const Lines note = {"$0  1行.PFM", "99    部分係数が同じため、外力は前で計算したものを使用する。", "$2  1行.PFM"};
  const Lines p = r.page("RPTQ1011.PDT");
  // Compared from the end of the page, because nothing may follow the note. For the variable
  // situation the $R line in front of it is checked as well.
  EXPECT_EQ(Lines(p.end() - 3, p.end()), note);
  const Lines v = r.page("RPTQ2011.PDT");
  EXPECT_EQ(Lines(v.end() - 4, v.end()), (Lines{"$R  2", note[0], note[1], note[2]}));
}

TEST(EarthPressureRun, PersistentOtherForcesShowThePersistentFactor) {
  Shape shape{1, 2, 0};
  shape.with_force = true;
  shape.persistent_force_factor = 1.0;
  shape.variable_force_factor = 1.2;
  ReportRun r;
  run(r, doatsu_sik(shape));
  ASSERT_EQ(r.outcome.exit_code, 0);
  // The two situations get different factors, 1.0 and 1.2, so a page that took the factor of the
  // wrong situation would fail here.
  EXPECT_TRUE(contains(r.page("RPTQ1002.PDT"), "04      1.00"));
  EXPECT_FALSE(contains(r.page("RPTQ1002.PDT"), "04      1.20"));
  EXPECT_TRUE(contains(r.page("RPTQ2002.PDT"), "04      1.20"));
}

TEST(EarthPressureRun, MissingOrShortDoatsuSikEndsWithExitCodeOne) {
  // Calls run_in directly, since run() would first write the very file that has to be missing.
  ReportRun missing;
  missing.outcome = run_in(missing.folder, [] { make_earth_pressure_report(); });
  EXPECT_EQ(missing.outcome.exit_code, 1);
  EXPECT_EQ(missing.outcome.boxes,
            Lines{"error\t(ERROR)-報告書データファイル(DOATSU.SIK)がオープンできません.\tOK"});

  const std::string full = doatsu_sik({1, 2, 0});
  ReportRun shortened;
  // Cuts by bytes at two thirds of the text, wherever that falls in a line, so the reader meets
  // the end with blocks still to come.
  run(shortened, full.substr(0, full.size() * 2 / 3));
  EXPECT_EQ(shortened.outcome.exit_code, 1);
  EXPECT_EQ(shortened.outcome.boxes,
            Lines{"error\t(ERROR)-報告書データファイル(DOATSU.SIK)が途中で終わっています.\tOK"});
}

}  // namespace
}  // namespace kpz::test
