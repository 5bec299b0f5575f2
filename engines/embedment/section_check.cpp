/*
 * Prepares the strengths of a wall material and tests one candidate section against them. For
 * steel, check_material_switch sets the yield strengths, apply_partial_factors turns them into
 * design strengths, and copy_row_to_section_record supplies the section modulus;
 * check_section_stress needs all three done, plus the maximum moments. For non-steel kinds
 * calc_section_resistance_vector supplies resistances instead, and moments are compared directly.
 * The steps share the SectionRecord, so values from an earlier candidate stay until overwritten.
 */
#include "engines/embedment/section_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::emb {

// Pipe piles and H piles get 1 as well, which sends them to the moment comparison instead of the
// stress one.
int non_steel_flag(int kind) {
  return kind == kKindUCatalogue || kind == kKindZCatalogue || kind == kKindChosenSteel ||
                 kind == kKindPipeSheetPile || kind == kKindHatCatalogue
             ? 0
             : 1;
}

void check_material_switch(int /*design_code*/, const MaterialInputs& in, SectionRecord& r) {
  // The yield strengths keep their previous contents on this path.
  if (in.non_steel == 1) return;
  const int g = in.grade_switch;
  double fd = 0.0;
  if (in.kind == kKindPipeSheetPile || in.kind == kKindPipePile) {
    if (g != 1 && g != 2) kit::stop_with_error("鋼管矢板・鋼管杭では無効な材質のスイッチが選択されています.");
    fd = g == 1 ? 235.0 : 315.0;
  } else if (in.kind == kKindHPile) {
    if (g != 1 && g != 2) kit::stop_with_error("H形鋼杭では無効な材質のスイッチが選択されています.");
    fd = g == 1 ? 235.0 : 315.0;
  } else if (in.kind == kKindChosenSteel || in.kind == kKindHatCatalogue) {
    // These two kinds have a third strength, 430, taken for every switch value other than 1 and 2.
    fd = g == 1 ? 295.0 : g == 2 ? 390.0 : 430.0;
  } else {
    if (g != 1 && g != 2) kit::stop_with_error("U形・Z形鋼矢板では無効な材質のスイッチが選択されています.");
    fd = g == 1 ? 295.0 : 390.0;
  }
  // In the construction stage alone, slot 0 carries the construction strength and the other slots
  // are cleared; otherwise that strength sits in slot 2. A given value above 0 replaces the one
  // from the grade.
  if (in.stage == 1) {
    r.yield_strength[1] = r.yield_strength[2] = 0.0;
    r.yield_strength[0] = in.construction_allowable > 0.0 ? in.construction_allowable : fd;
    return;
  }
  r.yield_strength[0] = in.yield_given[0] > 0.0 ? in.yield_given[0] : fd;
  r.yield_strength[1] = in.yield_given[1] > 0.0 ? in.yield_given[1] : fd;
  r.yield_strength[2] = in.construction_allowable > 0.0 ? in.construction_allowable : fd;
}

void apply_partial_factors(const double factors[3], SectionRecord& r) {
  for (int i = 0; i < 3; ++i) {
    r.input_factors[i] = factors[i];
    r.design_strength[i] = kit::round_to_decimals(r.yield_strength[i] * factors[i], 1);
  }
}

void get_strength_value(int /*design_code*/, const MaterialInputs& in, SectionRecord& r) {
  double mantissa = in.young_mantissa, exponent = in.young_exponent;
  // A mantissa this small counts as not given. The exponent is reset with it, or the default would
  // be scaled by a power of ten; given values 2 and 2 yield 200.
  if (mantissa < 0.001) {
    mantissa = in.non_steel == 0 ? 200.0 : 35.0;
    exponent = 0.0;
  }
  r.young[0] = std::pow(10.0, exponent) * mantissa;
  r.young[1] = mantissa;
  r.young[2] = exponent;
}

void calc_section_resistance_vector(const SectionTableRow& row, const MaterialInputs& in, double s[3], double f) {
  // Steel leaves s as it was, so strengths already computed from the yield values survive.
  if (in.non_steel == 0) return;
  const bool port = row.pc_port_type == 1;
  if (in.stage == 1) {
    s[0] = f * (port ? row.pc_port_values[0] : 2.0 * row.pc_value);
    s[1] = s[2] = 0.0;
  } else if (port) {
    s[0] = f * row.pc_port_values[0];
    s[1] = f * row.pc_port_values[1];
    s[2] = f * row.pc_port_values[0];
  } else {
    s[0] = f * row.pc_value;
    // With pc_value 50 and f = 1 this branch gives 50, 100, 100, while the construction stage
    // gives 100, 0, 0.
    s[1] = s[2] = 2.0 * row.pc_value * f;
  }
}

int pile_kind_code(int kind, const SectionTableRow& row) {
  switch (kind) {
    case kKindUCatalogue:
    case kKindZCatalogue:
    case kKindChosenSteel:
    case kKindHatCatalogue: return 0;
    case kKindPipeSheetPile: return 1;
    case kKindPc1:
    case kKindPc2:
    case kKindChosenPc: return row.pc_port_type == 1 ? 4 : 2;
    default: return 3;
  }
}

void copy_row_to_section_record(const SectionTableRow& row, int kind, const double corrosion_rate[2],
                                double service_life, SectionRecord& r) {
  r.pile_kind = pile_kind_code(kind, row);
  r.added = row.added;
  r.catalogue_row = row.number;
  std::memset(r.name, 0, sizeof r.name);
  // The copy stops one byte short of the buffer, so the cleared last byte ends the string, and
  // clearing first removes the tail of a longer earlier name.
  std::memcpy(r.name, row.name.data(), std::min(row.name.size(), sizeof r.name - 1));
  // The order is fixed by position: check_section_stress reads index 8 as the section modulus, so
  // a value inserted before it would change the check.
  const double values[14] = {row.pitch,       row.pile_inertia,       row.pile_modulus,       row.inertia[0],
                             row.section_modulus[0], row.area[0],     row.rigidity[0],        row.inertia[2],
                             row.section_modulus[2], row.area[2],     row.rigidity[2],        row.section_modulus_raw[1],
                             row.modulus_ratio[0],   row.modulus_ratio[1]};
  std::copy(values, values + 14, r.section_values);
  r.modulus_ratio[0] = row.modulus_ratio[0];
  r.modulus_ratio[1] = row.modulus_ratio[1];
  r.corrosion_rate[0] = corrosion_rate[0];
  r.corrosion_rate[1] = corrosion_rate[1];
  r.service_life = service_life;
  std::copy(row.corrosion_coefficients, row.corrosion_coefficients + 5, r.corrosion_coefficients);
  r.adopted_width = row.width;
}

int check_section_stress(SectionRecord& r, int non_steel, int rowe_switch, int situation_count,
                         const double stress_factors[2]) {
  const double m0 = rowe_switch == 1 ? r.mmax_rowe[0] : r.mmax[0];
  const double m1 = rowe_switch == 1 ? r.mmax_rowe[1] : r.mmax[1];
  const bool second = situation_count != 1;
  double compared[2] = {0.0, 0.0};
  if (non_steel == 0) {
    const double z = r.section_values[8];  // Z after the corrosion of zone 1
    // The factor 1000000 takes kN·m to N·mm and the 1000 takes cm³ to mm³: moment 270, factor 1
    // and Z = 1800 give 150.0.
    r.design_stress[0] = kit::round_to_decimals(std::fabs(m0) * stress_factors[0] * 1000000.0 / z / 1000.0, 1);
    if (second)
      r.design_stress[1] = kit::round_to_decimals(std::fabs(m1) * stress_factors[1] * 1000000.0 / z / 1000.0, 1);
    compared[0] = r.design_stress[0];
    compared[1] = second ? r.design_stress[1] : 0.0;
  } else {
    // A negative moment bends the wall as much as a positive one.
    compared[0] = std::fabs(m0);
    // With one situation the second value stays 0, which passes even against a strength cleared to
    // 0.
    compared[1] = second ? std::fabs(m1) : 0.0;
  }
  // Equality passes, and steel stresses are already rounded: 295.04 becomes 295.0 and passes
  // against 295.0.
  return compared[0] > r.design_strength[0] || compared[1] > r.design_strength[1] ? 1 : 0;
}

}  // namespace kpz::emb
