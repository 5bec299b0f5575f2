#include "engines/earthpressure/report_data_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engines/earthpressure/handover_files.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"

namespace kpz::ep {
namespace {

constexpr double kPi = 3.141592653589793;

// Radians to degrees, to 0.1 degree.
double deg(double radians) { return kit::round_to_decimals(radians * 180.0 / kPi, 1); }

const char* bracket(int situation) { return situation == 0 ? "[常  時]" : "[地震時]"; }

std::string label(const CaseReport& r) { return cp932_line(case_label(r.conditions->embedment_method, r.case_index)); }

std::string title(const std::string& text) { return cp932_line(text); }

void write_temp(const std::string& name, const std::string& bytes) {
  const std::string error = write_file_bytes_atomic(name, bytes);
  if (!error.empty()) kit::stop_with_error("(ERROR)-中間ファイル(" + name + ")が作成できません.");
}

// The message for a temporary file that cannot be opened, by its kind.
std::string missing_temp_message(const std::string& name) {
  struct Kind {
    const char* prefix;
    const char* what;
  } kinds[] = {{"DGANMA", "部分係数用"}, {"SHINDO", "見かけの震度用"}, {"DOATSU", "土圧用"},
               {"DOSUI", "動水圧用"},    {"KAJYU", "荷重用"},           {"ETC", "その他外力用"}};
  for (const auto& k : kinds)
    if (name.rfind(k.prefix, 0) == 0) return std::string("(ERROR)-") + k.what + "中間ファイル(" + name + ")がオープンできません.";
  return "(ERROR)-中間ファイル(" + name + ")がオープンできません.";
}

bool situations_both(const Conditions& c) { return c.review_switch == 3; }

std::vector<int> report_cases(const Conditions& c) {
  std::vector<int> cases;
  for (int k = 0; k <= 3; ++k) {
    if (k == 3 && c.traction_flag != 1) continue;
    if (k == 1 && c.embedment_method == 7) continue;
    cases.push_back(k);
  }
  return cases;
}

// Reads values by position from the data lines of a file.
class ValueReader {
 public:
  explicit ValueReader(kit::LineReader& file) : file_(file) {}
  void next_line() {
    kit::read_line_skipping_comments(file_, line_);
    kit::strip_newline(line_);
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  }
  int integer() { return kit::token_to_int(token()); }
  double real() { return kit::token_to_double(token()); }

 private:
  std::string token() {
    std::string t;
    kit::take_token(line_, t);
    return t;
  }
  kit::LineReader& file_;
  std::string line_;
};

int within(int count, int room) { return std::clamp(count, 0, room); }

}  // namespace

std::string partial_factor_lines(const PartialFactorSet& f) {
  std::string out;
  out += format_line("%lf %lf %lf %lf %lf", f.phi_factor, f.cohesion_factor, f.gamma_factor,
                     f.wall_friction_factor[0], f.wall_friction_factor[1]);
  out += format_line("%lf %lf %lf %lf %lf", f.surcharge_factor[0], f.surcharge_factor[1], f.residual_water_factor,
                     f.seismic_factor, f.external_force_factor);
  out += format_line("%d", f.differs);
  return out;
}

std::string design_value_lines(const DesignValueSet& v) {
  std::string out;
  for (const DesignValueSide& s : v.sides) {
    out += format_line("%d %d %lf %lf %d", s.layer_count, s.surcharge_count, s.wall_friction_k, s.wall_friction_d,
                       s.first_layer);
    for (int i = 0; i < within(s.layer_count, MAX_SOIL_LAYERS); ++i) {
      out += format_line("%lf %lf %d", s.top_level[i], s.bottom_level[i], s.soil_type[i]);
      out += format_line("%lf %lf %lf", s.gamma_k[i][0], s.gamma_k[i][1], s.gamma_k[i][2]);
      out += format_line("%lf %lf %lf", s.gamma_d[i][0], s.gamma_d[i][1], s.gamma_d[i][2]);
      out += format_line("%lf %lf %lf", s.friction_angle_k[i], s.tan_friction_d[i], s.friction_angle_d[i]);
      out += format_line("%lf %lf %lf %lf", s.cohesion_k[i][0], s.cohesion_k[i][1], s.cohesion_d[i][0],
                         s.cohesion_d[i][1]);
    }
    for (int p = 0; p < within(s.surcharge_count, MAX_SOIL_LAYERS); ++p)
      out += format_line("%lf %lf %lf %lf", s.surcharge_k[p][0], s.surcharge_k[p][1], s.surcharge_d[p][0],
                         s.surcharge_d[p][1]);
    out += format_line("%lf %lf %lf %lf", v.residual_water_level_k, v.residual_water_level_d, v.seismic_coefficient_k,
                       v.seismic_coefficient_d);
  }
  return out;
}

std::string shindo_block_lines(const ApparentSeismicData& d) {
  std::string out = title(d.side == 0 ? "$ 見かけの震度[主働側]" : "$ 見かけの震度[受働側]");
  out += format_line("%d %d %d %d %d %d %d", d.side, d.layer_count, d.first_layer, d.water_layer, d.water_level_rule,
                     d.clay_rule, d.crown_rule);
  out += format_line("%lf %lf %d %d %lf %lf %d", d.kh, d.given_apparent_kh, d.method, d.half_units, d.seabed_level,
                     d.water_unit_weight, d.kh_digits);
  for (int i = 0; i < within(d.layer_count, MAX_SOIL_LAYERS); ++i) {
    out += format_line("%d %lf %lf %lf %lf %lf %lf", d.soil_type[i], d.top_level[i], d.bottom_level[i],
                       d.thickness[i], d.band_height[i], d.sat_unit_weight[i], d.load_unit_weight[i]);
    out += format_line("%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", d.overburden[i][0], d.overburden[i][1],
                       d.overburden_dl[i][0], d.overburden_dl[i][1], d.surcharge[i][0], d.surcharge[i][1],
                       d.water_depth[i][0], d.water_depth[i][1], d.water_depth_dl[i][0], d.water_depth_dl[i][1]);
    out += format_line("%lf %lf %lf", d.weight_above_water[i], d.sat_weight_to_top[i], d.sub_weight_to_top[i]);
    out += format_line("%lf %lf %d %d %lf %lf", d.apparent_kh[i][0], d.apparent_kh[i][1], d.kh_kind[i][0],
                       d.kh_kind[i][1], d.composite_angle[i][0], d.composite_angle[i][1]);
    out += format_line("%lf %lf %lf %lf %lf %lf", d.apparent_kh_dl[i][0], d.apparent_kh_dl[i][1],
                       d.composite_angle_dl[i][0], d.composite_angle_dl[i][1], d.sat_weight_dl[i], d.sub_weight_dl[i]);
  }
  return out;
}

std::string dganma_block(const CaseReport& r) {
  std::string out = label(r);
  out += title(std::string("$ 部分係数データ") + bracket(r.situation));
  out += partial_factor_lines(*r.factors);
  out += design_value_lines(*r.design_values);
  return out;
}

std::string shindo_block(const CaseReport& r) {
  return label(r) + shindo_block_lines(*r.active_seismic) + shindo_block_lines(*r.passive_seismic);
}

std::string doatsu_block(const CaseReport& r) {
  const CaseTables& t = *r.tables;
  const Conditions& c = *r.conditions;
  const int s = r.situation;
  std::string out = label(r);

  out += title(std::string("$ 土圧データ") + bracket(s) + "[主働側]");
  const int active_layers = std::max(t.active_count - 1, 0);
  out += format_line("%d %d %d %lf %lf", active_layers, r.indices->land_crown, r.indices->land_superstructure,
                     deg(t.active[0].wall_friction[s]), c.ground_slope);
  for (int i = 0; i < active_layers; ++i) {
    const ActiveLayerRow& a = t.active[i];
    const LayerPressureRow& p = t.active_pressure[i];
    out += format_line("%d %lf %lf %lf %lf", a.soil_type + 1, a.apparent_kh[0], a.apparent_kh[1], a.top_level,
                       t.active[i + 1].top_level);
    out += format_line("%lf %lf %lf", a.thickness, a.surcharge[0], a.surcharge[1]);
    out += format_line("%lf %lf %lf -9999.9 -9999.9 %lf", a.overburden[0], a.overburden[1], a.saturated_unit_weight,
                       a.layer_unit_weight);
    out += format_line("%lf %lf -9999.9 -9999.9 %lf %lf", deg(a.friction_angle), deg(a.wall_angle), a.cohesion[0],
                       a.cohesion[1]);
    out += format_line("%lf %lf %lf %lf %lf %lf", p.coefficient[0], p.coefficient[1], deg(std::atan(a.apparent_kh[0])),
                       deg(std::atan(a.apparent_kh[1])), p.term1[0], p.term1[1]);
    out += format_line("%lf %lf %lf %lf %lf %lf %lf %lf", p.term2[0], p.term2[1], p.intensity[0], p.intensity[1],
                       p.residual_water_pressure[0], p.residual_water_pressure[1], deg(a.failure_angle[0]),
                       deg(a.failure_angle[1]));
    out += format_line("%lf %lf %lf %lf %lf %lf %lf %lf", a.overburden_dl[0], a.overburden_dl[1], a.cohesion_dl[0],
                       a.cohesion_dl[1], p.dl_term1, p.term1[1], p.dl_term2, p.term2[1]);
    out += format_line("%d %lf", a.clay_zero_flag, a.clay_zero_level);
  }

  out += title(std::string("$ 土圧データ") + bracket(s) + "[受働側]");
  const int passive_layers = std::max(t.passive_count - 1, 0);
  out += format_line("%d %d %d %lf %lf", passive_layers, r.indices->sea_dl, r.indices->sea_dl,
                     deg(t.passive[0].wall_friction[s]), c.seabed_slope);
  for (int i = 0; i < passive_layers; ++i) {
    const PassiveLayerRow& a = t.passive[i];
    const PassivePressureRow& p = t.passive_pressure[i];
    out += format_line("%d %lf %lf %lf %lf", a.soil_type + 1, a.apparent_kh[0], a.apparent_kh[1], a.top_level,
                       t.passive[i + 1].top_level);
    out += format_line("%lf %lf %lf", a.thickness, a.surcharge[0], a.surcharge[1]);
    out += format_line("%lf %lf %lf -9999.9 -9999.9 %lf", a.overburden[0], a.overburden[1], a.saturated_unit_weight,
                       a.layer_unit_weight);
    out += format_line("%lf %lf -9999.9 -9999.9 %lf %lf", deg(a.friction_angle), deg(a.wall_angle), a.cohesion[0],
                       a.cohesion[1]);
    out += format_line("%lf %lf %lf %lf -9999.9 -9999.9", p.coefficient[0], p.coefficient[1], deg(a.seismic_angle[0]),
                       deg(a.seismic_angle[1]));
    out += format_line("-9999.9 -9999.9 %lf %lf -9999.9 -9999.9 %lf %lf", p.intensity[0], p.intensity[1],
                       deg(a.failure_angle[0]), deg(a.failure_angle[1]));
    out += format_line("-9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9");
    out += format_line("-999 -9999.9");
  }
  return out;
}

std::string dosui_block(const CaseReport& r) {
  const HydrodynamicProfile& h = *r.hydrodynamic;
  std::string out = label(r) + title("$ 動水圧データ");
  const int count = within(h.point_count, MAX_HYDRODYNAMIC_POINTS);
  out += format_line("%d %lf %lf", count, h.step, h.start_level);
  for (int i = 0; i < count; ++i) out += format_line("%lf %lf", h.depth[i], h.intensity[i]);
  return out;
}

std::string kajyu_block(const CaseReport& r) {
  const LoadTables& l = *r.loads;
  std::string out = label(r);
  out += title(std::string("$ 荷重データ") + bracket(r.situation) + "[主働側]");
  out += format_line("%d", std::max(l.active_count - 1, 0));
  for (int i = 0; i + 1 < l.active_count; ++i) {
    const ActiveLoadRow& a = l.active[i];
    out += format_line("%lf %lf %lf %lf %lf %lf %lf %lf", a.level, l.active[i + 1].level, a.earth_pressure[0],
                       a.earth_pressure[1], a.residual_water[0], a.residual_water[1], a.hydrodynamic[0],
                       a.hydrodynamic[1]);
  }
  out += title(std::string("$ 荷重データ") + bracket(r.situation) + "[受働側]");
  out += format_line("%d", std::max(l.passive_count - 1, 0));
  for (int j = 0; j + 1 < l.passive_count; ++j)
    out += format_line("%lf %lf %lf %lf -9999.9 -9999.9 -9999.9 -9999.9", l.passive[j].level, l.passive[j + 1].level,
                       l.passive[j].passive_intensity[0], l.passive[j].passive_intensity[1]);
  return out;
}

std::string etc_block(const CaseReport& r) {
  const ExternalForces& forces = r.conditions->forces[r.situation];
  const ResultantTables& res = *r.results;
  std::string out = label(r);
  out += title(std::string("$ その他外力データ") + bracket(r.situation));
  const int count = within(forces.count, MAX_EXTERNAL_FORCES);
  out += format_line("%d", count);
  for (int f = 0; f < count; ++f) {
    out += format_line("%lf %lf %lf %lf %lf", forces.rows[f].level, res.forces[f].arm, forces.rows[f].force,
                       res.forces[f].design_force, res.forces[f].moment);
    out += forces.rows[f].name + "\r\n";
  }
  if (count > 0) {
    const LoadResultants& t = res.resultants;
    out += format_line("%lf %lf", t.total_force - t.earth_force, t.total_moment - t.earth_moment);
  }
  return out;
}

std::string doatsu_sik_header(const Conditions& c, double pw) {
  std::string out;
  out += format_line("%d %d %d %d %d %d %d %d %d %d %d %d %d %d", c.calc_mode, c.rounding, situations_both(c) ? 2 : 1,
                     c.arbitrary_input, c.apparent_kh_mode, c.clay_seismic_formula, c.clay_seismic_method,
                     c.rwl_kh_treatment, c.lwl_kh_treatment, c.persistent_clay_method, c.negative_root_method,
                     c.passive_angle_method, c.clay_compare_upper, c.clay_compare_lower);
  out += format_line("%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", c.wall_friction_active[0],
                     c.wall_friction_passive[0], c.wall_friction_active[1], c.wall_friction_passive[1], c.design_kh,
                     c.apparent_kh, c.consolidation_ratio, c.seabed_slope, c.seabed_level[0], c.seabed_level[1],
                     c.seabed_level[0] - 10.0, c.seabed_level[1] - 10.0);
  out += format_line("%lf %lf %lf %lf %lf %lf %lf", c.water_unit_weight, c.crown_level, c.superstructure_top, c.lwl,
                     c.residual_water_level, pw, c.clay_angle_active[1]);
  out += format_line("%d", c.kh_digits);
  out += format_line(c.embedment_method == 6 ? "1" : "2");
  out += format_line("%d", c.traction_flag);
  return out;
}

void write_case_temp_files(const CaseReport& r) {
  const int s = r.situation, k = r.case_index;
  write_temp(c_format("DGANMA%1d%1d.TMP", s, k), dganma_block(r));
  if (s == 1) write_temp(c_format("SHINDO%1d.TMP", k), shindo_block(r));
  write_temp(c_format("DOATSU%1d%1d.TMP", s, k), doatsu_block(r));
  write_temp(c_format("KAJYU%1d%1d.TMP", s, k), kajyu_block(r));
  write_temp(c_format("ETC%1d%1d.TMP", s, k), etc_block(r));
  if (s == 1) write_temp(c_format("DOSUI%1d.TMP", k), dosui_block(r));
}

std::vector<std::string> temp_file_order(const Conditions& c) {
  std::vector<std::string> names;
  for (int k : report_cases(c)) {
    const bool seismic = situations_both(c) && k != 3;
    names.push_back(c_format("DGANMA0%1d.TMP", k));
    names.push_back(c_format("DOATSU0%1d.TMP", k));
    if (seismic) {
      names.push_back(c_format("DGANMA1%1d.TMP", k));
      names.push_back(c_format("SHINDO%1d.TMP", k));
      names.push_back(c_format("DOATSU1%1d.TMP", k));
      names.push_back(c_format("DOSUI%1d.TMP", k));
    }
    names.push_back(c_format("KAJYU0%1d.TMP", k));
    if (seismic) names.push_back(c_format("KAJYU1%1d.TMP", k));
    names.push_back(c_format("ETC0%1d.TMP", k));
    if (seismic) names.push_back(c_format("ETC1%1d.TMP", k));
  }
  return names;
}

void remove_temp_files() {
  std::error_code ec;
  for (int k = 0; k <= 3; ++k) {
    for (const char* kind : {"SHINDO", "DOSUI"}) std::filesystem::remove(c_format("%s%1d.TMP", kind, k), ec);
    for (int s = 0; s <= 1; ++s)
      for (const char* kind : {"DGANMA", "DOATSU", "KAJYU", "ETC"})
        std::filesystem::remove(c_format("%s%1d%1d.TMP", kind, s, k), ec);
  }
}

void write_doatsu_sik(const Conditions& conditions, double pw) {
  std::string out = doatsu_sik_header(conditions, pw);
  const std::vector<std::string> names = temp_file_order(conditions);
  for (const std::string& name : names) {
    const auto bytes = read_file_bytes(name);
    if (!bytes) kit::stop_with_error(missing_temp_message(name));
    for (const std::string& line : split_lines(*bytes)) out += line + "\r\n";
  }
  const std::string error = write_file_bytes_atomic(kDoatsuSikFileName, out);
  if (!error.empty()) kit::stop_with_error(std::string("(ERROR)-出力ファイル(") + kDoatsuSikFileName + ")に書き込めません.");
  std::error_code ec;
  for (const std::string& name : names) std::filesystem::remove(name, ec);
}

int read_partial_factors(kit::LineReader& file, PartialFactorSet& f) {
  ValueReader in(file);
  in.next_line();
  f.phi_factor = in.real();
  f.cohesion_factor = in.real();
  f.gamma_factor = in.real();
  f.wall_friction_factor[0] = in.real();
  f.wall_friction_factor[1] = in.real();
  in.next_line();
  f.surcharge_factor[0] = in.real();
  f.surcharge_factor[1] = in.real();
  f.residual_water_factor = in.real();
  f.seismic_factor = in.real();
  f.external_force_factor = in.real();
  in.next_line();
  f.differs = in.integer();
  return 0;
}

int read_design_values(kit::LineReader& file, DesignValueSet& v) {
  ValueReader in(file);
  for (DesignValueSide& s : v.sides) {
    in.next_line();
    s.layer_count = within(in.integer(), MAX_SOIL_LAYERS);
    s.surcharge_count = within(in.integer(), MAX_SOIL_LAYERS);
    s.wall_friction_k = in.real();
    s.wall_friction_d = in.real();
    s.first_layer = in.integer();
    for (int i = 0; i < s.layer_count; ++i) {
      in.next_line();
      s.top_level[i] = in.real();
      s.bottom_level[i] = in.real();
      s.soil_type[i] = in.integer();
      for (double* gamma : {s.gamma_k[i], s.gamma_d[i]}) {
        in.next_line();
        for (int g = 0; g < 3; ++g) gamma[g] = in.real();
      }
      in.next_line();
      s.friction_angle_k[i] = in.real();
      s.tan_friction_d[i] = in.real();
      s.friction_angle_d[i] = in.real();
      in.next_line();
      s.cohesion_k[i][0] = in.real();
      s.cohesion_k[i][1] = in.real();
      s.cohesion_d[i][0] = in.real();
      s.cohesion_d[i][1] = in.real();
    }
    for (int p = 0; p < s.surcharge_count; ++p) {
      in.next_line();
      s.surcharge_k[p][0] = in.real();
      s.surcharge_k[p][1] = in.real();
      s.surcharge_d[p][0] = in.real();
      s.surcharge_d[p][1] = in.real();
    }
    in.next_line();
    v.residual_water_level_k = in.real();
    v.residual_water_level_d = in.real();
    v.seismic_coefficient_k = in.real();
    v.seismic_coefficient_d = in.real();
  }
  return 0;
}

int read_shindo_block(kit::LineReader& file, ApparentSeismicData& d) {
  ValueReader in(file);
  in.next_line();
  for (int* field : {&d.side, &d.layer_count, &d.first_layer, &d.water_layer, &d.water_level_rule, &d.clay_rule,
                     &d.crown_rule})
    *field = in.integer();
  d.layer_count = within(d.layer_count, MAX_SOIL_LAYERS);
  in.next_line();
  d.kh = in.real();
  d.given_apparent_kh = in.real();
  d.method = in.integer();
  d.half_units = in.integer();
  d.seabed_level = in.real();
  d.water_unit_weight = in.real();
  d.kh_digits = in.integer();
  for (int i = 0; i < d.layer_count; ++i) {
    in.next_line();
    d.soil_type[i] = in.integer();
    for (double* field : {&d.top_level[i], &d.bottom_level[i], &d.thickness[i], &d.band_height[i],
                          &d.sat_unit_weight[i], &d.load_unit_weight[i]})
      *field = in.real();
    in.next_line();
    for (double* pair : {d.overburden[i], d.overburden_dl[i], d.surcharge[i], d.water_depth[i], d.water_depth_dl[i]}) {
      pair[0] = in.real();
      pair[1] = in.real();
    }
    in.next_line();
    d.weight_above_water[i] = in.real();
    d.sat_weight_to_top[i] = in.real();
    d.sub_weight_to_top[i] = in.real();
    in.next_line();
    d.apparent_kh[i][0] = in.real();
    d.apparent_kh[i][1] = in.real();
    d.kh_kind[i][0] = in.integer();
    d.kh_kind[i][1] = in.integer();
    d.composite_angle[i][0] = in.real();
    d.composite_angle[i][1] = in.real();
    in.next_line();
    d.apparent_kh_dl[i][0] = in.real();
    d.apparent_kh_dl[i][1] = in.real();
    d.composite_angle_dl[i][0] = in.real();
    d.composite_angle_dl[i][1] = in.real();
    d.sat_weight_dl[i] = in.real();
    d.sub_weight_dl[i] = in.real();
  }
  return 0;
}

}  // namespace kpz::ep
