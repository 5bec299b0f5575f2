// The report lint over EPPRINT runs on synthetic DOATSU.SIK files that reach the
// branches the sample project does not: clay in the band DL .. DL-10 m under
// every seismic clay method and kh formula, zero-pressure layers, given
// pressures, ship traction and other forces.

#include <set>

#include "reports/epprint/earth_pressure_report.h"
#include "tests/reports/epprint/epprint_harness.h"
#include "tests/reports/epprint/run_shapes.h"
#include "tests/support/report_lint.h"

namespace kpz::test {
namespace {

using Lines = std::vector<std::string>;

// Takes the installed sources and replaces only their optional-marker list with the one kept in
// the source tree. Trouble met while reading that list fails the test but does not stop it.
LintSources project_sources() {
  LintSources sources = installed_lint_sources();
  std::vector<std::string> problems;
  sources.optional_markers =
      read_optional_markers(std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
  EXPECT_EQ(problems, Lines{});
  return sources;
}

// Clay in the band on the active side, with a layer whose pressure changes sign.
void clay_band(ho::DoatsuSikFile& file, int clay_method, int kh_formula, int header_method, int formula) {
  // header_method goes into the file header and clay_method into the shindo blocks, so the caller
  // can combine a formula text with a different rule in the tables.
  auto& h = file.header;
  h.clay_seismic_method = header_method;
  h.clay_seismic_formula = formula;
  h.clay_compare_upper = 1;
  h.residual_water_level = 1.2;
  h.seabed_level[0] = h.seabed_level[1] = -10.0;
  h.seabed_level_minus_10[0] = h.seabed_level_minus_10[1] = -20.0;
  for (auto& b : file.blocks) {
    if (auto* d = std::get_if<ho::DoatsuBlock>(&b.data)) {
      ho::EarthPressureLayer top = layer(1, 3.0, -10.0, 5, 40);
      // The intensity runs from -4 at the top to 60 at the bottom, so it crosses zero inside the
      // layer. The flag and the level -10.5 are set by hand; nothing here derives them from the
      // intensities.
      ho::EarthPressureLayer band = layer(2, -10.0, -15.0, -4, 60);
      band.clay_zero_flag = 1, band.clay_zero_level = -10.5;
      ho::EarthPressureLayer band_bottom = layer(2, -15.0, -20.0, 60, 70);
      d->active = side({top, band, band_bottom, layer(1, -20.0, -26.0, 70, 90)});
      d->passive = side({layer(2, -10.0, -20.0, 20, 120), layer(1, -20.0, -26.0, 120, 248)});
    }
    if (auto* s = std::get_if<ho::ShindoBlock>(&b.data)) {
      for (auto* d : {&s->active, &s->passive}) {
        d->layer_count = 3, d->first_layer = 0, d->water_layer = 1, d->water_level_rule = 2;
        d->clay_rule = clay_method, d->method = kh_formula, d->seabed_level = -10.0, d->kh_digits = 2;
        const double levels[][2] = {{3.0, -10.0}, {-10.0, -15.0}, {-15.0, -20.0}};
        for (int i = 0; i < 3; ++i) {
          // Soil codes start at 0 in this block: 0 and 1 here stand beside 1 and 2 in the layers
          // above.
          d->soil_type[i] = i == 0 ? 0 : 1;
          d->top_level[i] = levels[i][0], d->bottom_level[i] = levels[i][1];
          d->apparent_kh[i][0] = 0.2, d->apparent_kh[i][1] = 0.25;
        }
      }
    }
    // Depth and intensity are read as pairs, so both lists need the same length.
    if (auto* dosui = std::get_if<ho::DosuiBlock>(&b.data)) {
      dosui->depth = {0.0, -5.0, -10.0};
      dosui->intensity = {0.0, 5.0, 7.0};
    }
  }
}

TEST(EarthPressureLint, RunsOverEveryBranchPassTheLint) {
  struct Case {
    const char* what;
    Shape shape;
    std::function<void(ho::DoatsuSikFile&)> adjust;
  };
  std::vector<Case> cases;
  // 2 × 4 × 3 × 3 values give 72 cases. The lambda copies the loop variables because it runs only
  // after these loops have ended.
  for (int clay_method : {3, 4})
    for (int kh_formula : {0, 1, 2, 3})
      for (int header_method : {1, 3, 4})
        for (int formula : {1, 2, 3})
          cases.push_back({"band", {1, 2, 1, 1, 1.2, 1.0, 1.2, true},
                           [=](ho::DoatsuSikFile& f) { clay_band(f, clay_method, kh_formula, header_method, formula); }});
  cases.push_back({"given pressures", {2, 2, 1, 1, 1.2, 1.0, 1.2, true}, [](ho::DoatsuSikFile& f) {
                     f.header.arbitrary_input = 1;
                     clay_band(f, 4, 3, 4, 1);
                   }});
  // With L.W.L. 0.0, the level -1.0 gives (-1.0 - 0.0) × 10.1 = -10.1, which is not positive, so
  // the page takes the form RWL_KYO2.
  cases.push_back({"no residual water pressure", {1, 1, 0, 1, -1.0}, nullptr});
  // Gathered over the whole case list, since no single case has to place all the forms checked at
  // the end.
  std::set<std::string> placed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    write_file_bytes_atomic(folder.path() / "DOATSU.SIK", doatsu_sik(c.shape, c.adjust));
    const EngineOutcome outcome = run_in(folder, [] { report::make_earth_pressure_report(); });
    ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
    // Keeps the first name after the four-character "$0  ": "$0  JS_DTS1.PFM     JS_DTS1.PZK"
    // gives JS_DTS1.PFM. Without a later space, find returns npos and substr runs to the end of
    // the line.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path().extension() == ".PDT")
        for (const auto& line : file_lines(entry.path()))
          if (line.rfind("$0  ", 0) == 0) placed.insert(line.substr(4, line.find(' ', 4) - 4));
    const Lines problems = lint_report_folder(folder.path(), project_sources());
    // A marker left blank by one run may be filled by another: only placement problems count here.
    Lines placement_problems;
    // The filter matches the wording of the lint message, so the two texts must change together.
    for (const auto& p : problems)
      if (p.find("is filled by no placement") == std::string::npos) placement_problems.push_back(p);
    EXPECT_EQ(placement_problems, Lines{});
  }
  for (const char* form :
       {"HOKAN01.PFM", "HOKAN11.PFM", "HOKAN21.PFM", "HOKAN31.PFM", "HOKAN41.PFM", "ARAYOKO1.PFM", "NIKEN1.PFM",
        "HYOJN1.PFM", "JS_TOK1.PFM", "JS_TOK4.PFM", "JS_10MSG.PFM", "JS_HKMSG.PFM", "JS_DLMSG.PFM", "FU_DAT1.PFM",
        "NDATS1.PFM", "GAI_MTM1.PFM", "RWL_KYO2.PFM", "JS_DTS30.PFM", "JS_DTS31.PFM"})
    EXPECT_TRUE(placed.count(form)) << form << " was never placed";
}

}  // namespace
}  // namespace kpz::test
