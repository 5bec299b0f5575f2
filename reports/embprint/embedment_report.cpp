/*
 * Turns the calculation results in NEIRE.SIK into the pages of the embedment chapter.
 * make_embedment_report sends the file through walk_neire_sik twice, first without a PageRun to
 * check it, then with one so that each step's pages are written as soon as its records are read.
 * Method, state and step choose the page writer and, through step_page_name, the page file. The
 * closing records returned by the walk feed the section decision page and the Rowe tie reaction
 * page. The rounding method and the datum are shared settings taken from the header and must be
 * set before the second pass.
 */
#include "reports/embprint/embedment_report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "reports/common/corrosion_figure.h"
#include "reports/common/moment_figure.h"
#include "reports/common/report_format.h"
#include "reports/embprint/embedment_sections.h"
#include "reports/embprint/load_figures.h"
#include "reports/embprint/section_sections.h"
#include "reports/embprint/stress_sections.h"

namespace kpz::report::embedment {
namespace {

// The report writers keep the whole project name of CAL_FILE.INF.
constexpr std::size_t kWideNameBytes = 256;

// Only whether the marker can be opened counts; its content is not read.
bool trial_marker_present() {
  std::ifstream marker(kTrialMarkerFile, std::ios::binary);
  return static_cast<bool>(marker);
}

ReportPage open_page(const std::string& name, const kit::CalFileInfo& info) {
  return ReportPage(name, page_title(name), info);
}

}  // namespace

// State 0 has up to four steps, the other state three. An empty name means that the combination
// has no page, as for step 1 when the method is not 1.
std::string step_page_name(int method, int state, int step) {
  if (state == 0) {
    switch (step) {
      case 0: return "RPTQ1003.PDT";
      case 1: return method == 1 ? "RPTQ1013.PDT" : "";
      case 2: return "RPTQ4003.PDT";
      case 3: return "RPTQ2033.PDT";
      default: return "";
    }
  }
  switch (step) {
    case 0: return "RPTQ2003.PDT";
    case 1: return method == 1 ? "RPTQ2013.PDT" : "";
    case 2: return "RPTQ5003.PDT";
    default: return "";
  }
}

std::string depth_moment_page_name(int state) { return state == 0 ? "RPTQ1004.PDT" : "RPTQ2004.PDT"; }

std::string page_title(const std::string& file_name) {
  static const std::map<std::string, std::string> kTitles = {
      {"RPTQ1003.PDT", "[永続状態]根入れの計算"},         {"RPTQ2003.PDT", "[変動状態]根入れの計算"},
      {"RPTQ1013.PDT", "[永続状態]最大曲げモーメント"},   {"RPTQ2013.PDT", "[変動状態]最大曲げモーメント"},
      {"RPTQ4003.PDT", "[永続状態]断面計算用タイ材反力"}, {"RPTQ5003.PDT", "[変動状態]断面計算用タイ材反力"},
      {"RPTQ2033.PDT", "船舶のけん引力計算用タイ材反力"}, {"RPTQ1004.PDT", "[永続状態]各深度の曲げモーメント"},
      {"RPTQ2004.PDT", "[変動状態]各深度の曲げモーメント"}, {"RPTQ3000.PDT", "矢板の決定"},
      {"RPTQ6000.PDT", "断面計算用ロウ補正タイ材反力"}};
  // An unlisted file name gives an empty title instead of an error.
  const auto it = kTitles.find(file_name);
  return it == kTitles.end() ? std::string() : it->second;
}

void write_fes_embedment_page(const kit::CalFileInfo& info, int state, double gamma, double design_water_level,
                              const EmbedmentStep& step) {
  ReportPage page = open_page(step_page_name(1, state, 0), info);
  page.heading(3, "根入れの計算");
  page.place_form("FRE_NEI.PFM", Placement::Full);
  page.fieldf(98, "%4.2lf", gamma);
  // Only a force off the tie level has a moment about the tie, so cases 2 and 3 share the simple
  // tables. In the detailed branch gamma enters at the summary; in the simple branch it goes in
  // with the active table.
  if (step.other_force_case == 1) {
    write_tie_moment_detailed(page, step.active, 1, step.step_flag);
    write_tie_moment_detailed(page, step.passive, 2);
    write_other_force_tie_moments(page, step.others);
    write_tie_moment_summary(page, step.active, step.passive, gamma);
  } else {
    write_tie_moment_simple(page, step.active, 1, gamma, step.step_flag);
    // The passive side takes a factor of 1.0, so that gamma is applied to the active side alone.
    write_tie_moment_simple(page, step.passive, 2, 1.0);
  }
  write_embedment_length_section(page, step.embedment, state);
  write_embedment_explanatory_figure();
  write_embedment_load_figure(page, state, step.active, step.passive, design_water_level, step.step_flag);
  page.write();
}

// Every step gets the pressures, the support reactions and their load figure. Step 1 goes on to
// the zero shear point and the maximum moment; the other steps stop at the tie reaction.
void write_fes_stress_page(const kit::CalFileInfo& info, const neire::SikHeader& h, int state, int step,
                           const StressStep& records) {
  ReportPage page = open_page(step_page_name(1, state, step), info);
  page.heading(3, step == 1 ? "最大曲げモーメントの算出" : "タイ材反力の算出");
  page.spacer();
  write_acting_pressures(page, records.active, records.passive);
  write_virtual_seabed_section(page, h, records.virtual_seabed, state);
  write_distributed_load_moments(page, records.reaction, 1);
  if (!records.others.forces.empty()) write_all_force_moments(page, records.reaction, records.others, 1);
  write_support_reactions(page, h, records.reaction, records.virtual_seabed.level);
  write_reaction_load_figure(page, state, records.active, records.passive, records.reaction, step,
                             records.step_flag);
  if (step == 1) {
    // The zero shear section has its own layout when point loads act besides the distributed load.
    if (records.others.forces.empty())
      write_zero_shear_section(page, h.tie_level, records.zero_shear_loads, records.zero_shear);
    else
      write_zero_shear_section_with_forces(page, h.tie_level, records.zero_shear_loads, records.zero_shear);
    write_distributed_load_moments(page, records.max_moment_loads, 2);
    if (!records.zero_shear_others.forces.empty())
      write_all_force_moments(page, records.max_moment_loads, records.zero_shear_others, 2);
    write_max_moment_position(page, h.tie_level, records.max_moment_loads);
    if (records.arbitrary.row_count > 0) write_arbitrary_moments(page, records.arbitrary, 4);
    write_max_moment_load_figure(page, state, records.active, records.passive, records.max_moment_loads,
                                 records.step_flag);
    // The point loads come from the force block of the reaction calculation, with the tie level
    // merged in, so the diagram also has a point at the tie.
    write_wall_moment_figure(page, state, records.moments, point_load_levels(records.others, h.tie_level),
                             records.zero_shear_loads, emb::datum());
  }
  page.write();
}

void write_deflection_page(const kit::CalFileInfo& info, const neire::SikHeader& h, int state, int step,
                           const DeflectionStep& records) {
  ReportPage page = open_page(step_page_name(2, state, step), info);
  write_deflection_embedment_section(page, state, records.embedment, h.embedment_factor[state], step,
                                     h.seabed_level[state], h.calc_mode);
  page.write();
}

// The point levels are handed in because the deflection records hold no other forces; the caller
// derives them from the embedment records of the same state.
void write_depth_moment_page(const kit::CalFileInfo& info, int state, const std::vector<double>& point_levels,
                             const DeflectionStep& records) {
  ReportPage page = open_page(depth_moment_page_name(state), info);
  write_deflection_max_moment_section(page, records.moments);
  if (records.arbitrary.row_count > 0) write_arbitrary_moments(page, records.arbitrary, 3);
  write_wall_moment_figure(page, state, records.moments, point_levels, records.diagram_loads, emb::datum());
  page.write();
}

void write_section_decision_page(const kit::CalFileInfo& info, const neire::SikHeader& h, bool trial,
                                 const SectionRecords& records) {
  const SectionRun run{h, trial};
  const neire::SectionBlock& s = records.section;
  // The Rowe correction belongs to method 1 only, so a switch left on under method 2 has no
  // effect. make_embedment_report tests the same condition for the separate Rowe page, and the two
  // must stay in step.
  const bool rowe = h.method == 1 && h.rowe_switch == 1;
  ReportPage page = open_page("RPTQ3000.PDT", info);
  page.heading(1, "矢板の決定");
  page.spacer();
  page.heading(2, "矢板の断面性能");
  page.spacer();
  write_section_properties(page, run, s);
  write_corrosion_table_figure(s.pile_kind, s.case_code, s.added, s.catalogue_row, s.section_values[4],
                               s.section_values[6], s.section_values[7], s.corrosion_coefficients, s.corrosion[1], 1);
  write_pile_embedment_section(page, run, s);
  if (rowe) write_rowe_embedment_section(page, run, records.rowe, s);
  write_pile_levels_section(page, s);
  if (h.method == 1) write_resistance_ratio_section(page, run, s);
  if (rowe) {
    write_rowe_moment_correction(page, run, records.rowe);
    write_rowe_tie_correction(page, run, records.rowe, records.rowe_traction, 0);
  }
  // Pile kinds 2 and 4 are shown by a moment check, all other kinds by a stress check.
  if (s.pile_kind == 2 || s.pile_kind == 4) write_pc_moment_section(page, run, s);
  else write_stress_section(page, run, s);
  page.write();
}

void write_rowe_tie_reaction_page(const kit::CalFileInfo& info, const neire::SikHeader& h, bool trial,
                                  const SectionRecords& records) {
  ReportPage page = open_page("RPTQ6000.PDT", info);
  // The same record fills both record arguments, so the traction record is not used on this page.
  write_rowe_tie_correction(page, SectionRun{h, trial}, records.rowe_section, records.rowe_section, 1);
  page.write();
}

namespace {

// The pages of a pass over NEIRE.SIK; none on the pass that only reads.
struct PageRun {
  const kit::CalFileInfo& info;
  bool trial = false;
};

// The situation steps and the closing blocks of NEIRE.SIK after its header, each
// step's pages written as it is read when there is a run.
SectionRecords walk_neire_sik(SikReader& sik, const neire::SikHeader& h, const PageRun* run) {
  const bool with_arbitrary = h.moment_position_count > 0;
  // Any situation count other than 2 is treated as one state.
  const int states = h.situation_count == 2 ? 2 : 1;
  for (int s = 0; s < states; ++s) {
    // A trial run leaves out the pages of state 0, yet its records are still read to reach those
    // of state 1.
    const bool write = run && !(run->trial && s == 0);
    // The fourth step, for the ship traction, exists in state 0 only.
    const int steps = s == 0 && h.traction_flag == 1 ? 4 : 3;
    EmbedmentStep step0;
    for (int k = 0; k < steps; ++k) {
      // Must come before the flag is read: method 2 has no flag line for step 1, and reading one
      // would take the line of step 2.
      if (k == 1 && h.method == 2) continue;
      const int flag = sik.step_flag();
      if (k == 0) {
        // Step 0 opens with the embedment records under both methods; under method 2 a deflection
        // block follows them in the same step.
        step0 = read_embedment_step(sik, h.tie_level);
        step0.step_flag = flag;
      }
      if (h.method == 2) {
        const DeflectionStep records = read_deflection_step(sik, with_arbitrary);
        // Skips only the writing, after the block has been consumed.
        if (!write) continue;
        write_deflection_page(run->info, h, s, k, records);
        if (k == 0) write_depth_moment_page(run->info, s, point_load_levels(step0.others, h.tie_level), records);
      } else if (k == 0) {
        if (write) write_fes_embedment_page(run->info, s, h.embedment_factor[s], h.low_water_level, step0);
      } else {
        // Under method 1 the arbitrary moments stand in step 1 alone, whereas each step of method
        // 2 carries them when moment positions are given.
        StressStep records = read_stress_step(sik, k == 1 && with_arbitrary);
        records.step_flag = flag;
        if (write) write_fes_stress_page(run->info, h, s, k, records);
      }
    }
  }
  // Also read on the checking pass, so a file cut off in its closing blocks is refused before any
  // page exists.
  return read_section_records(sik, h.traction_flag == 1);
}

}  // namespace

void make_embedment_report() {
  kit::CalFileInfo info;
  kit::read_cal_file_info(info, kWideNameBytes);
  auto file = kit::LineReader::open(neire::kSikFileName);
  if (!file) kit::stop_with_error("(ERROR)-報告書データファイル(NEIRE.SIK)がオープンできません.");
  // A first pass reads the whole file, so a file refused on it leaves no page.
  {
    // Works on a copy, so that the reader in file is still at the header for the second pass.
    kit::LineReader whole = *file;
    SikReader sik(whole);
    const neire::SikHeader h = sik.header();
    walk_neire_sik(sik, h, nullptr);
  }
  SikReader sik(*file);
  const neire::SikHeader h = sik.header();
  kit::set_rounding_method(h.rounding);
  // The tie level becomes the datum that the moment figures fetch through emb::datum, so it has to
  // be set before the walk that draws them.
  emb::set_datum(h.tie_level);
  const bool trial = trial_marker_present();
  const PageRun run{info, trial};
  const SectionRecords closing = walk_neire_sik(sik, h, &run);
  write_section_decision_page(info, h, trial, closing);
  if (h.method == 1 && h.rowe_switch == 1) write_rowe_tie_reaction_page(info, h, trial, closing);
}

}  // namespace kpz::report::embedment
