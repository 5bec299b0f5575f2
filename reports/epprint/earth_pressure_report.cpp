/*
 * Builds the earth-pressure chapter from DOATSU.SIK. make_earth_pressure_report goes through up to
 * four sub-cases k, and for each situation reads the blocks, fills a pressure page and a load page
 * and writes them out. All blocks come through one reader, so the sequence of the read calls is to
 * be kept as it stands. The header h is shared by the pages: its residual water pressure is set
 * anew before each pressure page, and the variable-state composer marks in it that a hydrodynamic
 * section was written.
 */
#include "reports/epprint/earth_pressure_report.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engines/kit/cal_file_info.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "reports/common/report_format.h"

namespace kpz::report {
namespace {

// The report writers keep the whole project name of CAL_FILE.INF.
constexpr std::size_t kWideNameBytes = 256;

const char* sub_case_word(int embedment_method, int k) {
  switch (k) {
    case 0: return embedment_method == 1 ? "根入れ長用" : "矢板照査用";
    case 1: return "応力計算用";
    case 2: return "断面計算用";
    default: return "船舶のけん引力作用時計算用";
  }
}

// Only sub-cases 0 and 2 open a chapter; the others give nullptr, which must not reach
// page.heading.
const char* chapter_heading(int k) { return k == 0 ? "矢板の検討" : k == 2 ? "断面計算用外力の算定" : nullptr; }

void same_factors_note(ReportPage& page) {
  page.spacer();
  page.field(kFreeTextField, "  部分係数が同じため、外力は前で計算したものを使用する。");
  page.spacer(Placement::Glued);
}

void persistent_headings(ReportPage& page, int k) {
  if (k == 3) {
    page.heading(1, "船舶のけん引力に関する変動状態");
    page.spacer();
    return;
  }
  if (const char* chapter = chapter_heading(k)) {
    page.heading(0, chapter);
    page.spacer();
    page.heading(1, "永続状態");
    page.spacer();
  }
}

// Sub-case 1 adds no heading. In a trial run the persistent page of sub-case 0 goes to the scratch
// file, so the variable page has to carry the chapter heading itself.
void variable_headings(ReportPage& page, int k, bool trial) {
  if (k == 1) return;
  if (trial) {
    page.heading(0, chapter_heading(k));
    page.spacer();
  }
  page.heading(1, "レベル１地震動に関する変動状態");
  page.spacer();
}

// Only whether the marker file can be opened counts; its content is not read.
bool trial_marker_present() {
  std::ifstream marker(kTrialMarkerFile, std::ios::binary);
  return static_cast<bool>(marker);
}

void arbitrary_sections(ReportPage& page, const EarthPressureReportHeader& h, int s, const ho::DoatsuBlock& tables,
                        const ho::PartialFactorSet& f, const ho::DesignValueSet& v, int k) {
  write_sub_case_heading(page, h, k);
  page.spacer();
  write_arbitrary_pressure_table(page, h, s, tables.active, 0, 0);
  write_residual_water_pressure(page, h, f, v);
  write_arbitrary_pressure_table(page, h, s, tables.passive, 1, 0);
}

}  // namespace

// Sub-case 0 gives RPTQ1001, 1002, 2001 and 2002, sub-case 1 gives RPTQ1011, 1012, 2011 and 2012.
// Sub-case 3 has no variable pages, so its last two names are empty and must not be opened.
SubCasePages sub_case_pages(int k) {
  if (k == 2) return {"RPTQ4001.PDT", "RPTQ4002.PDT", "RPTQ5001.PDT", "RPTQ5002.PDT"};
  // The traction case is a variable state of its own: its pages take the 20 numbers.
  if (k == 3) return {report_format("RPTQ20%1d1.PDT", k), report_format("RPTQ20%1d2.PDT", k), "", ""};
  return {report_format("RPTQ10%1d1.PDT", k), report_format("RPTQ10%1d2.PDT", k), report_format("RPTQ20%1d1.PDT", k),
          report_format("RPTQ20%1d2.PDT", k)};
}

std::string page_title(int embedment_method, int situation, int k, bool loads) {
  const char* what = loads ? "荷重のまとめ" : "土圧及び残留水圧";
  if (k == 3) return report_format("(%s)%s", sub_case_word(embedment_method, k), what);
  return report_format("(%s)-[%s]%s", sub_case_word(embedment_method, k), situation == 0 ? "永続状態" : "変動状態",
                       what);
}

double page_residual_water_pressure(const EarthPressureReportHeader& h, const ho::DesignValueSet& v) {
  // A design level of 0.8 over an L.W.L. of 0.2 with a unit weight of 10.1 gives 6.06.
  return kit::round_to_decimals((v.residual_water_level_d - h.file.lwl) * h.file.water_unit_weight, 3);
}

// Arbitrary input takes the short route through arbitrary_sections; otherwise the formulas come
// once, with sub-case 0, followed by factors, design values and coefficients. The caller sets
// h.residual_water_pressure beforehand.
int write_persistent_pressure_sections(ReportPage& page, const EarthPressureReportHeader& h,
                                       const ho::DoatsuBlock& tables, const ho::PartialFactorSet& f,
                                       const ho::DesignValueSet& v, int k) {
  if (h.file.arbitrary_input != 0) {
    arbitrary_sections(page, h, 0, tables, f, v, k);
  } else {
    if (k == 0) {
      page.heading(2, "外力算出式");
      page.spacer();
      write_active_pressure_formula(page, h, 0, tables.active);
      write_passive_pressure_formula(page, h, 0);
      write_residual_water_formula(page);
    }
    write_factor_pages(page, h, 0, f, k);
    // Without differing factors the earlier results stand, so the page ends here without further
    // tables or a diagram.
    if (f.differs == 0) {
      same_factors_note(page);
      return 0;
    }
    write_layer_design_values(page, 0, f, v.sides[0], 0);
    write_layer_design_values(page, 0, f, v.sides[1], 1);
    write_rwl_design_value(page, f, v);
    write_active_soil_constants(page, h, 0, tables.active, 0, 0);
    write_active_coefficients(page, h, 0, tables.active, 0);
    write_residual_water_pressure(page, h, f, v);
    write_passive_soil_constants(page, h, 0, tables.passive, 0);
    write_passive_coefficients(page, tables.passive, 0);
  }
  write_earth_pressure_diagram(page, h, 0, tables.active, tables.passive, k);
  return 0;
}

// Same course as the persistent composer, with the seismic coefficient, the seismic layer values
// and the hydrodynamic section added; h is not const because that section is recorded in it.
int write_variable_pressure_sections(ReportPage& page, EarthPressureReportHeader& h, const ho::ShindoBlock& seismic,
                                     const ho::DoatsuBlock& tables, const ho::DosuiBlock& hydro,
                                     const ho::PartialFactorSet& f, const ho::DesignValueSet& v, int k) {
  if (h.file.arbitrary_input != 0) {
    arbitrary_sections(page, h, 1, tables, f, v, k);
  } else {
    if (k == 0) {
      page.heading(2, "外力算出式");
      page.spacer();
      write_apparent_seismic_formula(page, h);
      write_active_pressure_formula(page, h, 1, tables.active);
      write_passive_pressure_formula(page, h, 1);
      write_residual_water_formula(page);
    }
    write_factor_pages(page, h, 1, f, k);
    if (f.differs == 0) {
      page.keep_together(2);
      same_factors_note(page);
      return 0;
    }
    write_layer_design_values(page, 1, f, v.sides[0], 0);
    write_layer_design_values(page, 1, f, v.sides[1], 1);
    write_rwl_design_value(page, f, v);
    write_kh_design_value(page, h, f, v);
    write_active_layer_seismic(page, h, seismic.active);
    write_passive_layer_seismic(page, seismic.passive);
    write_active_soil_constants(page, h, 1, tables.active, 0, 0);
    write_active_coefficients(page, h, 1, tables.active, 0);
    write_residual_water_pressure(page, h, f, v);
    write_passive_soil_constants(page, h, 1, tables.passive, 0);
    write_passive_coefficients(page, tables.passive, 0);
  }
  write_earth_pressure_diagram(page, h, 1, tables.active, tables.passive, k);
  if (!hydro.depth.empty()) {
    write_hydrodynamic_pressure(page, h, 1, hydro, f, v);
    // Stays set for the later sub-cases, since make_earth_pressure_report clears it only once,
    // before its loop.
    h.hydrodynamic_written = 1;
  }
  return 0;
}

void make_earth_pressure_report() {
  kit::CalFileInfo info;
  kit::read_cal_file_info(info, kWideNameBytes);
  auto file = kit::LineReader::open("DOATSU.SIK");
  // The lines below dereference file, so stop_with_error has to end the run.
  if (!file) kit::stop_with_error("(ERROR)-報告書データファイル(DOATSU.SIK)がオープンできません.");
  EarthPressureReportHeader h;
  read_doatsu_header(*file, h);
  // Set before the first page, because page_residual_water_pressure rounds through the kit.
  kit::set_rounding_method(h.file.rounding);
  h.hydrodynamic_written = 0;
  const bool trial = trial_marker_present();
  const int method = h.file.method_flag;
  for (int k = 0; k <= 3; ++k) {
    // The traction sub-case needs its flag, and method 2 goes without the stress sub-case.
    if (k == 3 && h.file.traction_flag != 1) continue;
    if (k == 1 && method == 2) continue;
    const bool seismic = h.file.situations == 2 && k != 3;
    const SubCasePages names = sub_case_pages(k);
    // In a trial run the persistent pages, sub-case 2 excepted, share one scratch name, so the
    // report's own files of those names are not written; variable pages keep their usual names.
    const bool to_scratch = trial && k != 2;

    ho::DganmaBlock factors = read_dganma_block(*file, 0, k);
    // The persistent other-forces table prints the persistent factor, also when
    // the variable state's factors have been read since.
    const ho::PartialFactorSet persistent_factors = factors.factors;
    {
      const ho::DoatsuBlock tables = read_doatsu_block(*file, 0, k);
      ReportPage p1(to_scratch ? kTrialScratchPage : names.p1, page_title(method, 0, k, false), info);
      persistent_headings(p1, k);
      // The persistent design values apply here; the variable page replaces this with its own
      // value.
      h.residual_water_pressure = page_residual_water_pressure(h, factors.values);
      write_persistent_pressure_sections(p1, h, tables, factors.factors, factors.values, k);
      p1.write();
    }
    if (seismic) {
      factors = read_dganma_block(*file, 1, k);
      const ho::ShindoBlock apparent = read_shindo_block(*file, k);
      const ho::DoatsuBlock tables = read_doatsu_block(*file, 1, k);
      const ho::DosuiBlock hydro = read_dosui_block(*file, k);
      ReportPage v1(names.v1, page_title(method, 1, k, false), info);
      variable_headings(v1, k, trial);
      h.residual_water_pressure = page_residual_water_pressure(h, factors.values);
      write_variable_pressure_sections(v1, h, apparent, tables, hydro, factors.factors, factors.values, k);
      v1.write();
    }
    // p2 and v2 stay open together because the load summaries of both situations are read first
    // and the other forces of both after them; each page is completed in two steps.
    ReportPage p2(to_scratch ? kTrialScratchPage : names.p2, page_title(method, 0, k, true), info);
    write_loads_summary(p2, h, 0, read_kajyu_block(*file, 0, k));
    std::optional<ReportPage> v2;
    if (seismic) {
      v2.emplace(names.v2, page_title(method, 1, k, true), info);
      write_loads_summary(*v2, h, 1, read_kajyu_block(*file, 1, k));
    }
    write_other_forces(p2, read_etc_block(*file, 0, k), persistent_factors);
    if (seismic) write_other_forces(*v2, read_etc_block(*file, 1, k), factors.factors);
    p2.write();
    if (v2) v2->write();
  }
}

}  // namespace kpz::report
